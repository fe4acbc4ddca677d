// The removal of a signed-in user and its account's data, in one write transaction.
#include <set>
#include <vector>

#include "platform/cloud/embedded_backend.h"
#include "platform/cloud/embedded_internal.h"
#include "platform/engine/log.h"

namespace cloud {

using namespace embedded;

namespace {

// Removes a node and everything below it.
bool RemoveSubtree(Connection& db, const std::string& base) {
    Stmt st(db, "DELETE FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
    return st.Bind(1, base).Bind(2, base + "/").Bind(3, base + "0").Run();
}

// Removes the feedback messages of one account: "FeedBacks/<n>/<account>/...".
bool RemoveFeedback(Connection& db, const std::string& account) {
    std::set<std::string> messages;
    {
        Stmt st(db, "SELECT path FROM nodes WHERE path >= 'FeedBacks/' AND path < 'FeedBacks0'");
        while (st.Row()) {
            const std::string path = st.Text(0);
            const size_t a = path.find('/', 10);
            if (a == std::string::npos) continue;
            const size_t b = path.find('/', a + 1);
            const size_t end = b == std::string::npos ? path.size() : b;
            if (path.compare(a + 1, end - a - 1, account) == 0)
                messages.insert(path.substr(0, end));
        }
    }
    for (const auto& message : messages)
        if (!RemoveSubtree(db, message)) return false;
    return true;
}

bool RunWithUid(Connection& db, const char* sql, const std::string& uid) {
    Stmt st(db, sql);
    return st.Bind(1, uid).Run();
}

}  // namespace

Outcome<Done> EmbeddedBackend::DeleteAccount(const std::string& session) {
    using O = Outcome<Done>;
    if (session.empty()) return O::Fail(kErrorNotSignedIn, "not signed in");
    std::lock_guard lock(mutex_);
    Transaction tx(db_, Transaction::Write);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    auto caller = ResolveCaller(session);
    if (!caller.ok()) return O::Fail(caller.error);
    const Caller& who = *caller.value;
    // Only the account's owner removes it; an id first written by another user stays.
    if (OwnedByOther(who.account, who))
        return Denied<Done>("the account belongs to another identity");
    // Every id this user owns (an id an earlier version stored stays its own), and its own.
    std::set<std::string> accounts{who.account};
    {
        Stmt st(db_, "SELECT account FROM owners WHERE uid = ?1");
        st.Bind(1, who.userId);
        while (st.Row()) accounts.insert(st.Text(0));
    }
    const auto fail = [] { return O::Fail(kErrorUnavailable, "cannot remove the account"); };
    for (const auto& account : accounts) {
        if (!RemoveSubtree(db_, "AccountsData/" + account) || !RemoveFeedback(db_, account))
            return fail();
        // A ban outlives the account: the same identity signing up again stays banned.
        if (!IsBanned(db_, account) && !RemoveSubtree(db_, "Accounts/" + account)) return fail();
    }
    for (const char* sql :
         {"DELETE FROM owners WHERE uid = ?1", "DELETE FROM events WHERE uid = ?1",
          "DELETE FROM verifications WHERE uid = ?1", "DELETE FROM sessions WHERE uid = ?1",
          "DELETE FROM users WHERE uid = ?1"})
        if (!RunWithUid(db_, sql, who.userId)) return fail();
    if (!tx.Commit()) return O::Fail(kErrorUnavailable, "commit failed");
    engine::Debug::Log("cloud: account " + who.account + " and its user were removed");
    return O::Ok({});
}

}  // namespace cloud
