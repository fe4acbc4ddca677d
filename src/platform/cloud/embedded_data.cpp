// The realtime tree of the embedded backend: reads, writes, access rules and ownership.
#include <algorithm>
#include <set>

#include "platform/cloud/embedded_backend.h"
#include "platform/cloud/embedded_internal.h"
#include "platform/cloud/json_tree.h"
#include "platform/cloud/rules.h"
#include "platform/engine/log.h"

namespace cloud {

using namespace embedded;

namespace {

// Rows at or below a node: path = p, or p/ <= path < p0 ('0' follows '/').
std::vector<LeafRow> SelectSubtree(Connection& db, const std::string& base) {
    std::vector<LeafRow> rows;
    // The root has no prefix to bound: a range built from an empty base would run from "/" to "0"
    // and miss ordinary paths, so the whole table is read instead.
    if (base.empty()) {
        Stmt st(db, "SELECT path, value FROM nodes");
        while (st.Row()) rows.push_back({st.Text(0), st.Text(1)});
        return rows;
    }
    // For base "a/b" this takes "a/b" and "a/b/c", but neither "a/b-c", as '-' sorts before '/',
    // nor "a/bc", which sorts after "a/b0".
    Stmt st(db, "SELECT path, value FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
    st.Bind(1, base).Bind(2, base + "/").Bind(3, base + "0");
    while (st.Row()) rows.push_back({st.Text(0), st.Text(1)});
    return rows;
}

// Stops at the first matching row. There is no case for the root as in SelectSubtree, so base has
// to name a node below it.
bool SubtreeExists(Connection& db, const std::string& base) {
    Stmt st(db, "SELECT 1 FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3) LIMIT 1");
    st.Bind(1, base).Bind(2, base + "/").Bind(3, base + "0");
    return st.Row();
}

// Clears the node with everything below it, then inserts the new leaves; an empty list makes it a
// plain delete. It runs in the caller's transaction, and false can come after some statements have
// already taken effect, so the caller must not commit then.
bool ReplaceSubtree(Connection& db, const std::vector<std::string>& segs,
                    const std::vector<LeafRow>& leaves) {
    std::string base = JoinPath(segs);
    if (base.empty()) {
        if (!Stmt(db, "DELETE FROM nodes").Run()) return false;
    } else {
        Stmt del(db, "DELETE FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
        if (!del.Bind(1, base).Bind(2, base + "/").Bind(3, base + "0").Run()) return false;
        // A value written below a leaf replaces that leaf.
        Stmt up(db, "DELETE FROM nodes WHERE path = ?1");
        std::string prefix;
        // Writing a/b/c removes the rows "a" and "a/b", since a node cannot hold both a value and
        // children. The match is exact, so siblings such as a/x stay. The last segment is left out
        // because its row went with the delete above.
        for (size_t i = 0; i + 1 < segs.size(); ++i) {
            prefix += (i ? "/" : "") + segs[i];
            if (!up.Bind(1, prefix).Run()) return false;
        }
    }
    Stmt ins(db, "INSERT INTO nodes(path, value) VALUES(?1, ?2)");
    for (const auto& leaf : leaves)
        if (!ins.Bind(1, leaf.path).Bind(2, leaf.value).Run()) return false;
    return true;
}

Json BuildLogged(const std::string& base, const std::vector<LeafRow>& rows) {
    size_t skipped = 0;
    // Values that lie too deep do not fail the read: they are counted here, and the caller gets
    // the rest of the tree.
    Json value = BuildJson(base, rows, &skipped);
    if (skipped)
        engine::Debug::LogWarning("cloud: " + std::to_string(skipped) + " stored values under /" +
                                  base + " lie too deep and were left out");
    return value;
}

// The locks of one write by a user: its record (the path down to the account's segment, or
// its first two segments) alone, every node above the record shared (a write there replaces
// the record too), and the account alone (its owner and its size bounds span records).
void AddRecordLocks(const std::vector<std::string>& segs, const std::string& account,
                    std::set<std::string>& exclusive, std::set<std::string>& shared) {
    // For AccountsData/acc1/name and account acc1 the record is AccountsData/acc1; for
    // FeedBacks/7/acc1/text it is FeedBacks/7/acc1, three segments deep. When the account is not
    // in the path, the first two segments stand, or fewer in a shorter path.
    size_t depth = std::min<size_t>(segs.size(), 2);
    if (!account.empty()) {
        // The search skips the first segment, so an account id that equals the name of a top-level
        // area does not match there. The min keeps the start within range for an empty path.
        auto at = std::find(segs.begin() + std::min<size_t>(segs.size(), 1), segs.end(), account);
        if (at != segs.end()) depth = static_cast<size_t>(at - segs.begin()) + 1;
        std::string key(1, '\x01');  // no path starts with it
        key.append("account/").append(account);
        exclusive.insert(std::move(key));
    }
    std::vector<std::string> record(segs.begin(), segs.begin() + static_cast<long>(depth));
    exclusive.insert(JoinPath(record));
    // Climbs to the root, whose key is "": the record AccountsData/acc1 shares "AccountsData" and
    // "". A write to the root itself takes "" alone and shares nothing, which sets it against
    // every other user write.
    while (!record.empty()) {
        record.pop_back();
        shared.insert(JoinPath(record));
    }
}

}  // namespace

bool EmbeddedBackend::OwnedByOther(const std::string& account, const Caller& caller) {
    // An account id belongs to the user that first wrote it, proven or not: a look-alike
    // identity never reaches it. (The proven sign-in of the very same e-mail receives the
    // records of an unproven user when that user gives way to it, at sign-in.)
    Stmt st(db_, "SELECT uid FROM owners WHERE account = ?1");
    st.Bind(1, account);
    // An account without an owner row belongs to nobody yet, so the answer is false and the access
    // rules alone decide.
    return st.Row() && st.Text(0) != caller.userId;
}

Outcome<Json> EmbeddedBackend::Read(const std::string& session, const std::string& path) {
    using O = Outcome<Json>;
    auto segs = SplitPath(path);
    if (!segs) return O::Fail(kErrorInvalidArgument, "bad path");
    if (segs->size() > kMaxTreeDepth) return O::Fail(kErrorInvalidArgument, "the path is too deep");
    std::lock_guard lock(mutex_);
    // The caller, the access decision, the ownership and the rows are all looked up within this
    // one transaction.
    Transaction tx(db_, Transaction::Read);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    auto caller = ResolveCaller(session);
    if (!caller.ok()) return O::Fail(caller.error);
    auto d = CheckAccess(*segs, AccessKind::Read, caller.value->account);
    if (!d.allowed) return Denied<Json>(d.reason);
    // Passing the rules is not enough when the decision names an account: the user must also be
    // its owner, or it must be unclaimed.
    if (!d.account.empty() && OwnedByOther(d.account, *caller.value))
        return Denied<Json>("the account belongs to another identity");
    std::string base = JoinPath(*segs);
    Json value = BuildLogged(base, SelectSubtree(db_, base));
    tx.Commit();
    return O::Ok(std::move(value));
}

// Returns "" when the account is within its limit, else the reason. It sums what the tables hold
// now, so WriteAll calls it after its writes and before the commit; replaced values no longer
// count by then.
std::string EmbeddedBackend::CheckAccountBounds(const std::string& account, bool feedback) {
    int64_t bytes = 0;
    if (!feedback) {
        std::string base = "AccountsData/" + account;
        // The casts to BLOB make length count bytes; on text it would count characters and let
        // non-ASCII data exceed the limit.
        Stmt st(db_,
                "SELECT coalesce(sum(length(CAST(path AS BLOB)) + length(CAST(value AS BLOB))), 0) "
                "FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
        st.Bind(1, base).Bind(2, base + "/").Bind(3, base + "0");
        if (st.Row()) bytes = st.Int(0);
    } else {
        // "FeedBacks/<n>/<account>/...": the account is the third segment.
        Stmt st(db_,
                "SELECT path, length(CAST(value AS BLOB)) FROM nodes "
                "WHERE path >= 'FeedBacks/' AND path < 'FeedBacks0'");
        while (st.Row()) {
            std::string path = st.Text(0);
            // Position 10 is just past "FeedBacks/". In "FeedBacks/7/acc1/text" a is 11 and b is
            // 16, so the 4 characters from 12 on are compared with the account. A path that ends
            // at the third segment has no b and is compared to its end; one without a third
            // segment belongs to no account.
            size_t a = path.find('/', 10);
            if (a == std::string::npos) continue;
            size_t b = path.find('/', a + 1);
            if (path.compare(a + 1, b == std::string::npos ? b : b - a - 1, account) == 0)
                bytes += static_cast<int64_t>(path.size()) + st.Int(1);
        }
    }
    if (bytes <= static_cast<int64_t>(settings_.maxAccountBytes)) return "";
    return std::string(feedback ? "the account's feedback" : "the account record") +
           " would exceed " + std::to_string(settings_.maxAccountBytes) + " bytes";
}

// Applies a list of writes as a whole or not at all: each failure returns before Commit. The
// caller must hold mutex_. A null session marks an operator write, which skips the size limits,
// the ban, the access rules, ownership and record locks.
Outcome<Done> EmbeddedBackend::WriteAll(const std::string* session, const Writes& writes) {
    using O = Outcome<Done>;
    // leaves[i] belongs to writes[i]. Flattening comes before the transaction, so a malformed or
    // oversized write is turned away without occupying the database.
    std::vector<std::vector<LeafRow>> leaves(writes.size());
    size_t bytes = 0;
    for (size_t i = 0; i < writes.size(); ++i) {
        std::string error;
        if (!FlattenJson(JoinPath(writes[i].first), writes[i].second, leaves[i], &error))
            return O::Fail(kErrorInvalidArgument, error);
        for (const auto& leaf : leaves[i]) bytes += leaf.path.size() + leaf.value.size();
    }
    if (session && bytes > settings_.maxWriteBytes)
        return O::Fail(
            kErrorInvalidArgument,
            "the write is larger than " + std::to_string(settings_.maxWriteBytes) + " bytes");
    Transaction tx(db_, session ? Transaction::RecordWrite : Transaction::Write);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    // As a set it holds each account and area once, so an update with many children of one record
    // sums that record a single time.
    std::set<std::pair<std::string, bool>> touched;  // account, feedback area
    if (session) {
        auto caller = ResolveCaller(*session);
        if (!caller.ok()) return O::Fail(caller.error);
        const Caller& who = *caller.value;
        if (!who.account.empty() && IsBanned(db_, who.account))
            return Denied<Done>("the account is banned");
        // Decisions for all writes come first, so that the locks of the whole list are requested
        // in one call, before any owner is looked up or claimed. A denied write adds no locks; the
        // loop below reports it.
        std::vector<AccessDecision> decisions;
        std::set<std::string> exclusive, shared;
        for (const auto& write : writes) {
            decisions.push_back(CheckAccess(write.first, AccessKind::Write, who.account));
            if (decisions.back().allowed)
                AddRecordLocks(write.first, decisions.back().account, exclusive, shared);
        }
        if (!tx.LockRecords(exclusive, shared)) return O::Fail(kErrorUnavailable, "database busy");
        for (size_t i = 0; i < writes.size(); ++i) {
            const auto& [segs, value] = writes[i];
            const AccessDecision& d = decisions[i];
            if (!d.allowed) return Denied<Done>(d.reason);
            if (!d.account.empty()) {
                if (OwnedByOther(d.account, who))
                    return Denied<Done>("the account belongs to another identity");
                // The first write naming an account claims it for this user. A later write by the
                // owner meets the existing row and changes nothing.
                Stmt claim(
                    db_, "INSERT INTO owners(account, uid) VALUES(?1, ?2) ON CONFLICT DO NOTHING");
                claim.Bind(1, d.account).Bind(2, who.userId).Run();
                if (segs[0] == "AccountsData" || segs[0] == "FeedBacks")
                    touched.emplace(d.account, segs[0] == "FeedBacks");
            }
            // Such a state can be created once: the value must be exactly "active", and nothing
            // may exist at or below the path. The check has to precede ReplaceSubtree, which would
            // erase the evidence.
            if (d.createActiveOnly) {
                if (value != Json("active"))
                    return Denied<Done>("an account state can only be created as active");
                if (SubtreeExists(db_, JoinPath(segs)))
                    return Denied<Done>("an account state cannot be changed");
            }
        }
    }
    // Writes run in list order, so where two overlap, the later one replaces what the earlier one
    // put there.
    for (size_t i = 0; i < writes.size(); ++i)
        if (!ReplaceSubtree(db_, writes[i].first, leaves[i]))
            return O::Fail(kErrorUnavailable, "write failed");
    for (const auto& [account, feedback] : touched)
        if (auto why = CheckAccountBounds(account, feedback); !why.empty())
            return O::Fail(kErrorInvalidArgument, why);
    if (!tx.Commit()) return O::Fail(kErrorUnavailable, "commit failed");
    return O::Ok({});
}

Outcome<Done> EmbeddedBackend::Set(const std::string& session, const std::string& path,
                                   const Json& value) {
    auto segs = SplitPath(path);
    if (!segs) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad path");
    // WriteAll does not lock by itself, so each public entry takes mutex_ before calling it.
    std::lock_guard lock(mutex_);
    return WriteAll(&session, {{*segs, value}});
}

Outcome<Done> EmbeddedBackend::Update(const std::string& session, const std::string& path,
                                      const Json& children) {
    auto segs = SplitPath(path);
    if (!segs) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad path");
    if (!children.is_object())
        return Outcome<Done>::Fail(kErrorInvalidArgument, "an update needs a map of children");
    Writes writes;
    // Keys may be paths themselves: under "a", the key "b/c" writes a/b/c and leaves a/b/d alone.
    // An empty key is refused, as it would address the updated node itself and replace all of it.
    for (auto& [k, v] : children.items()) {
        auto sub = SplitPath(k);
        if (!sub || sub->empty()) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad key");
        auto full = *segs;
        full.insert(full.end(), sub->begin(), sub->end());
        writes.emplace_back(std::move(full), v);
    }
    std::lock_guard lock(mutex_);
    // One call for all children makes the update atomic, and the size limit applies to their sum.
    return WriteAll(&session, writes);
}

Outcome<Done> EmbeddedBackend::AdminSet(const std::string& path, const Json& value) {
    auto segs = SplitPath(path);
    if (!segs) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad path");
    std::lock_guard lock(mutex_);
    // The null session selects the operator path of WriteAll; the value must still flatten without
    // error.
    return WriteAll(nullptr, {{*segs, value}});
}

Outcome<Json> EmbeddedBackend::AdminRead(const std::string& path) {
    auto segs = SplitPath(path);
    if (!segs) return Outcome<Json>::Fail(kErrorInvalidArgument, "bad path");
    // No caller is resolved and no rule is checked here, so whoever exposes this call has to
    // restrict it.
    std::lock_guard lock(mutex_);
    Transaction tx(db_, Transaction::Read);
    std::string base = JoinPath(*segs);
    return Outcome<Json>::Ok(BuildLogged(base, SelectSubtree(db_, base)));
}

}  // namespace cloud
