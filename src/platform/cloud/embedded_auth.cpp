// Sign-up, sign-in, sessions and the codes of the embedded backend.
#include <sodium.h>

#include <algorithm>
#include <regex>

#include "platform/cloud/embedded_backend.h"
#include "platform/cloud/embedded_internal.h"
#include "platform/cloud/kit_token.h"
#include "platform/cloud/rules.h"
#include "platform/cloud/utf8_check.h"
#include "platform/engine/log.h"

namespace cloud {

using namespace embedded;

namespace {

// Works byte by byte; the cast to unsigned char is needed because std::tolower is undefined for
// negative values, which the bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Both divisions round up, so a caller is not told to come back too early: 1 ms gives "1 s",
// 119000 ms gives "119 s", and 119001 ms becomes 120 seconds and so "2 min".
std::string WaitText(int64_t ms) {
    int64_t s = (ms + 999) / 1000;
    return s < 120 ? std::to_string(s) + " s" : std::to_string((s + 59) / 60) + " min";
}

template <typename T>
Outcome<T> TooMany(const std::string& what, int64_t lockedMs) {
    return Outcome<T>::Fail(kErrorTooManyAttempts, what + "; try again in " + WaitText(lockedMs));
}

// A text that may name a user: UTF-8 without control characters, of a sane length.
bool PlainText(const std::string& s, size_t maxBytes) {
    // The limit counts bytes, not characters, so text outside ASCII reaches it sooner.
    if (s.size() > maxBytes || !IsValidUtf8(s)) return false;
    return std::none_of(s.begin(), s.end(), [](char c) {
        // Without the cast, bytes of 0x80 and above would be negative where char is signed, and
        // every multi-byte character would be refused as a control character.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// Column order matters: the user's six columns come first, for ReadUser and ReadProven, and the
// session's creation time is read by index 6. The inner join means a session whose user row is
// gone finds nothing and counts as ended.
constexpr const char* kFindCaller =
    "SELECT u.uid, u.email, u.display_name, u.phone, u.provider, u.proven, s.created "
    "FROM sessions s JOIN users u ON u.uid = s.uid WHERE s.token_hash = ?1";

}  // namespace

// Takes no lock and opens no transaction; the methods here call it with mutex_ held and a
// transaction open. `user`, when given, is filled on success for a non-empty session and is
// otherwise left as it was.
Outcome<EmbeddedBackend::Caller> EmbeddedBackend::ResolveCaller(const std::string& session,
                                                                UserInfo* user) {
    using O = Outcome<Caller>;
    // An empty token is not an error but an anonymous caller with an empty userId. A method that
    // needs a signed-in user has to check for that itself, as ConfirmEmail does with the uid and
    // ResumeSession with the token.
    if (session.empty()) return O::Ok(Caller{});
    Stmt st(db_, kFindCaller);
    st.Bind(1, Digest(session));
    if (!st.Row()) return O::Fail(kErrorNotSignedIn, "session ended");
    // A session exactly as old as the lifetime is already over, the same bound that StartSession
    // uses when it trims: with a lifetime of 1000 ms, one created at 5000 is refused from 6000 on.
    if (Now() - st.Int(6) >= settings_.sessionLifetimeMs)
        return O::Fail(kErrorNotSignedIn, "session expired");
    UserInfo u = ReadUser(st);
    const bool proven = ReadProven(st);
    u.accountId = AccountOf(db_, u);
    // Built before `u` is moved out below; swapping the two would leave the caller with emptied
    // ids.
    Caller caller{u.userId, u.accountId, proven};
    if (user) *user = std::move(u);
    return O::Ok(caller);
}

// Returns the reason to refuse, or an empty string when the account id is free for this user. It
// is asked before the new user's row is inserted, so the caller passes the fresh uid in `user`.
std::string EmbeddedBackend::RefuseCollision(const UserInfo& user) {
    std::string account = AccountOf(db_, user);
    Stmt st(db_,
            "SELECT u.proven FROM owners o JOIN users u ON u.uid = o.uid "
            "WHERE o.account = ?1 AND o.uid <> ?2");
    st.Bind(1, account).Bind(2, user.userId);
    // An owner that never proved its identity does not block the id. An owners row whose user was
    // deleted does not either, since the join drops it; SignInIdentity relies on this when it
    // replaces an unproven user.
    if (st.Row() && st.Int(0) != 0)
        return "the account id " + account + " already belongs to another sign-in";
    return "";
}

// Runs inside the caller's write transaction and does not commit: the session becomes lasting
// together with whatever else the caller wrote, and the caller must check Commit before handing
// out the token.
Outcome<SignInOutcome> EmbeddedBackend::StartSession(UserInfo user, bool isNew) {
    user.accountId = AccountOf(db_, user);
    std::string token = RandomHex(32);
    int64_t now = Now();
    // Old sessions are cleared at each sign-in. The result is ignored because ResolveCaller turns
    // down expired rows by their age, whether or not they were deleted.
    Stmt trim(db_, "DELETE FROM sessions WHERE created <= ?1");
    trim.Bind(1, now - settings_.sessionLifetimeMs).Run();
    // The table gets the token's digest; the token itself leaves only in the outcome. Lookups
    // therefore have to digest the presented token first, as ResolveCaller and EndSession do.
    Stmt st(db_, "INSERT INTO sessions(token_hash, uid, created) VALUES(?1, ?2, ?3)");
    if (!st.Bind(1, Digest(token)).Bind(2, user.userId).Bind(3, now).Run())
        return Outcome<SignInOutcome>::Fail(kErrorUnavailable, "cannot start a session");
    return Outcome<SignInOutcome>::Ok(SignInOutcome{user, token, isNew});
}

// A setting of 0 means libsodium's interactive limit. The limits apply to hashes made from now on;
// a stored hash carries its own, so changing them does not invalidate existing passwords.
unsigned long long EmbeddedBackend::PwhashOps() const {
    return settings_.pwhashOpsLimit ? settings_.pwhashOpsLimit : crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

size_t EmbeddedBackend::PwhashMem() const {
    return settings_.pwhashMemLimit ? settings_.pwhashMemLimit : crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

Outcome<SignInOutcome> EmbeddedBackend::CreateUser(const std::string& email,
                                                   const std::string& password) {
    using O = Outcome<SignInOutcome>;
    if (email.find('@') == std::string::npos || !PlainText(email, 254))
        return O::Fail(kErrorInvalidArgument, "bad e-mail");
    if (password.size() < 6) return O::Fail(kErrorWeakPassword, "password too short");
    if (password.size() > 1024) return O::Fail(kErrorInvalidArgument, "password too long");
    // The hash is made before mutex_ is taken, since it is slow on purpose and would hold up all
    // other database work. The resulting string holds its salt and limits, so no further column is
    // needed for them.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), PwhashOps(), PwhashMem()) != 0)
        return O::Fail(kErrorUnavailable, "out of memory while hashing");
    std::lock_guard lock(mutex_);
    Transaction tx(db_, Transaction::Write);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    UserInfo user{RandomHex(14), email, "", "", kProviderPassword};
    // Checked inside the write transaction, so that ownership cannot change between this answer
    // and the insert below.
    if (auto why = RefuseCollision(user); !why.empty()) return O::Fail(kErrorAlreadyExists, why);
    // ?2 is bound once and used twice: a password user's identity is its e-mail. `proven` starts
    // at 0 until ConfirmEmail sets it, and until then a proven sign-in with the same identity may
    // replace this user.
    Stmt st(db_,
            "INSERT INTO users(uid, identity, email, phone, display_name, provider, "
            "password_hash, created, proven) VALUES(?1, ?2, ?2, '', '', ?3, ?4, ?5, 0)");
    st.Bind(1, user.userId).Bind(2, email).Bind(3, user.providerId).Bind(4, std::string(hash));
    // There is no lookup beforehand; a failed insert is what reports the e-mail as taken.
    if (!st.Bind(5, Now()).Run()) return O::Fail(kErrorAlreadyExists, "e-mail already in use");
    auto out = StartSession(user, true);
    if (out.ok() && !tx.Commit()) return O::Fail(kErrorUnavailable, "cannot save the user");
    return out;
}

// Works in two locked phases with the slow hash between them: the first finds the user and turns
// away callers already locked out, the second checks the lockout again, counts a wrong guess or
// starts the session.
Outcome<SignInOutcome> EmbeddedBackend::SignInWithPassword(const std::string& email,
                                                           const std::string& password) {
    using O = Outcome<SignInOutcome>;
    if (!PlainText(email, 254)) return O::Fail(kErrorInvalidArgument, "bad e-mail");
    if (password.size() > 1024) return O::Fail(kErrorInvalidArgument, "password too long");
    const std::string originKey = "password-origin:" + Origin();
    const auto& limits = settings_.limits;
    // Wrong guesses count against the user that the e-mail finds (however the e-mail is
    // spelt), or against the e-mail itself when it finds nobody.
    std::string identityKey = "password:" + Lower(email);
    UserInfo user;
    std::string hash;
    {
        std::lock_guard lock(mutex_);
        // The six user columns come first, so the password hash is column 6 and the stored
        // identity column 7.
        Stmt st(db_, (std::string("SELECT ") + kUserColumns +
                      ", u.password_hash, u.identity FROM users u WHERE u.identity = ?1")
                         .c_str());
        st.Bind(1, email);
        // When no row matches, or SameIdentity rejects the stored spelling, `user` and `hash` stay
        // empty. The attempt then runs on as a wrong password against the e-mail's key.
        if (st.Row() && SameIdentity(st.Text(7), email)) {
            user = ReadUser(st);
            hash = st.Text(6);
            identityKey = "password-user:" + user.userId;
        }
        // A locked-out guess costs no hashing; the decision itself is taken again below.
        int64_t now = Now();
        // The longer of the two waits is reported; 0 from both means that neither the identity nor
        // the origin is locked.
        int64_t locked = std::max(LockedFor(db_, identityKey, now), LockedFor(db_, originKey, now));
        if (locked) return TooMany<SignInOutcome>("too many wrong passwords", locked);
    }
    // The slow check runs outside the lock so that other operations go on meanwhile. An
    // unknown e-mail is checked against a hash of its own, so that it takes as long.
    bool right = VerifyPassword(hash, password);
    std::lock_guard lock(mutex_);
    Transaction tx(db_, Transaction::Write);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    // Decided after the hash, in the transaction that counts: guesses that ran at once are
    // counted one after the other, and those past the allowance are refused, right or not.
    int64_t now = Now();
    if (int64_t locked =
            std::max(LockedFor(db_, identityKey, now), LockedFor(db_, originKey, now))) {
        tx.Commit();
        return TooMany<SignInOutcome>("too many wrong passwords", locked);
    }
    if (!right || user.userId.empty()) {
        // Both counters move on each wrong guess: one limits guesses at a single user from
        // anywhere, the other limits one origin trying many users. The commit below is needed
        // although the sign-in fails, or the count would be lost.
        CountAttempt(db_, identityKey, limits.wrongPasswordsPerIdentity, now);
        CountAttempt(db_, originKey, limits.wrongPasswordsPerOrigin, now);
        tx.Commit();
        // The same answer whether the e-mail has an account or not.
        return O::Fail(kErrorWrongPassword, "wrong e-mail or password");
    }
    // Just the identity's count is cleared. The origin's stays, so that signing in to one account
    // does not renew the allowance for guessing at others.
    ForgetAttempts(db_, identityKey);
    auto out = StartSession(user, false);
    if (out.ok() && !tx.Commit()) return O::Fail(kErrorUnavailable, "cannot save the session");
    return out;
}

// Uses no database and is called without mutex_. An empty hash stands for a user that was not
// found, or one without a password, and the answer is then false whatever the password is.
bool EmbeddedBackend::VerifyPassword(const std::string& hash, const std::string& password) {
    if (!hash.empty())
        return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    // Sign-ins can get here at the same time because mutex_ is not held, so call_once guards the
    // making of the shared decoy hash. If hashing fails, decoyHash_ stays empty and the check
    // below is skipped.
    std::call_once(decoyOnce_, [this] {
        char decoy[crypto_pwhash_STRBYTES];
        const char kText[] = "no such user";
        if (crypto_pwhash_str(decoy, kText, sizeof kText - 1, PwhashOps(), PwhashMem()) == 0)
            decoyHash_ = decoy;
    });
    // Run for the time it takes; the result is thrown away, so typing the decoy's own text does
    // not sign anyone in.
    if (!decoyHash_.empty())
        (void)!crypto_pwhash_str_verify(decoyHash_.c_str(), password.data(), password.size());
    return false;
}

// The common end of the phone and identity-kit sign-ins. It takes the identity as already proven
// and stores new users with proven = 1, so it must be called only after the code or token was
// checked. It locks mutex_ itself.
Outcome<SignInOutcome> EmbeddedBackend::SignInIdentity(const std::string& provider,
                                                       const std::string& identity,
                                                       const std::string& email,
                                                       const std::string& phone,
                                                       const std::string& displayName) {
    using O = Outcome<SignInOutcome>;
    if (!PlainText(identity, 320) || !PlainText(displayName, 256))
        return O::Fail(kErrorInvalidCredential, "the identity is not plain UTF-8 text");
    std::lock_guard lock(mutex_);
    Transaction tx(db_, Transaction::Write);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    Stmt find(db_, (std::string("SELECT ") + kUserColumns +
                    ", u.identity FROM users u WHERE identity = ?1")
                       .c_str());
    find.Bind(1, identity);
    std::string replaced;  // the unproven user of the same identity that gives way
    if (find.Row()) {
        // Column 6 is the stored identity, after the six user columns. A row found under a
        // different spelling is refused rather than signed in to or replaced.
        if (!SameIdentity(find.Text(6), identity))
            return O::Fail(kErrorAlreadyExists, "another spelling of this identity is in use");
        UserInfo user = ReadUser(find);
        if (ReadProven(find)) {
            // A name is filled in where none is stored, and an existing one is kept. A failed
            // update is ignored, since the sign-in does not depend on it.
            if (user.displayName.empty() && !displayName.empty()) {
                user.displayName = displayName;
                Stmt up(db_, "UPDATE users SET display_name = ?1 WHERE uid = ?2");
                up.Bind(1, displayName).Bind(2, user.userId).Run();
            }
            auto out = StartSession(user, false);
            if (out.ok() && !tx.Commit()) return O::Fail(kErrorUnavailable, "database busy");
            return out;
        }
        // A password sign-up that never proved this e-mail gives way to the proven identity
        // of the same e-mail: its sessions end, and its records pass to the new user.
        replaced = user.userId;
        // The old rows go before the new user is inserted under the same identity. All of it is in
        // one transaction with the insert and the handover of the records, so a later failure does
        // not leave the sign-up half replaced.
        Stmt(db_, "DELETE FROM sessions WHERE uid = ?1").Bind(1, user.userId).Run();
        Stmt(db_, "DELETE FROM users WHERE uid = ?1").Bind(1, user.userId).Run();
        engine::Debug::Log("cloud: an unproven password sign-up gave way to a " + provider +
                           " sign-in");
    }
    UserInfo user{RandomHex(14), email, displayName, phone, provider};
    // Phone sign-ins pass an empty e-mail, as do kit tokens without one, and so come out as not
    // verified here even though the user row is stored as proven.
    user.emailVerified = email.find('@') != std::string::npos;
    if (auto why = RefuseCollision(user); !why.empty()) return O::Fail(kErrorAlreadyExists, why);
    Stmt ins(db_,
             "INSERT INTO users(uid, identity, email, phone, display_name, provider, "
             "created, proven) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, 1)");
    ins.Bind(1, user.userId).Bind(2, identity).Bind(3, email).Bind(4, phone);
    if (!ins.Bind(5, displayName).Bind(6, provider).Bind(7, Now()).Run())
        return O::Fail(kErrorUnavailable, "cannot create the user");
    // Moves the owners rows from the old uid to the new one, so the account ids the replaced user
    // held stay reachable. Skipped when nobody was replaced.
    if (!replaced.empty() && !Stmt(db_, "UPDATE owners SET uid = ?1 WHERE uid = ?2")
                                  .Bind(1, user.userId)
                                  .Bind(2, replaced)
                                  .Run())
        return O::Fail(kErrorUnavailable, "cannot hand the records over");
    // A user that took over an unproven sign-up is reported as new as well, since its uid is new.
    auto out = StartSession(user, true);
    if (out.ok() && !tx.Commit()) return O::Fail(kErrorUnavailable, "cannot save the session");
    return out;
}

// Returns the number or e-mail the code was sent to. The caller must hold mutex_ and have no
// transaction open, as this opens and commits its own. A right code is used up by that commit,
// even if the caller's next step fails.
Outcome<std::string> EmbeddedBackend::CheckCode(const std::string& verificationId,
                                                const std::string& code,
                                                const std::string& expectedUid) {
    using O = Outcome<std::string>;
    Transaction tx(db_, Transaction::Write);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    Stmt st(db_,
            "SELECT phone, code_hash, expires, attempts_left, coalesce(uid, '') FROM verifications "
            "WHERE id = ?1");
    st.Bind(1, verificationId);
    // Phone verifications are stored without a uid, which coalesce turns into "", and the phone
    // sign-in expects just that. A code sent for one user's e-mail thus cannot serve as a phone
    // sign-in or for another user, and the answer does not tell a foreign id from an unknown one.
    if (!st.Row() || st.Text(4) != expectedUid)
        return O::Fail(kErrorInvalidCredential, "unknown verification");
    const std::string recipient = st.Text(0);
    const std::string codeHash = st.Text(1);
    const int64_t expires = st.Int(2), attempts = st.Int(3);
    const int64_t now = Now();
    // Wrong codes lock out the guessing device or address for this number (and all of its
    // guesses past its own allowance); the owner's fresh code from elsewhere still works.
    const std::string numberKey = "wrongcode:" + recipient + "@" + Origin();
    const std::string originKey = "wrongcode-origin:" + Origin();
    // Checked before the code is looked at, so a right code is refused too while the lock lasts,
    // but it is not used up and its remaining attempts stay.
    if (int64_t locked = std::max(LockedFor(db_, numberKey, now), LockedFor(db_, originKey, now)))
        return TooMany<std::string>("too many wrong codes", locked);
    Stmt drop(db_, "DELETE FROM verifications WHERE id = ?1");
    drop.Bind(1, verificationId);
    // A code is already expired at the very millisecond of `expires`. Its row is deleted and that
    // is committed, although the call fails.
    if (now >= expires) {
        drop.Run();
        tx.Commit();
        return O::Fail(kErrorCodeExpired, "the code has expired");
    }
    // The digest covers the verification id as well, so equal codes of two verifications have
    // different hashes and a code works only with its own id.
    if (Digest(verificationId + ":" + code) != codeHash) {
        // Both counts are arguments of std::max, so both are always taken; a short-circuiting test
        // would leave the origin uncounted.
        int64_t locked =
            std::max(CountAttempt(db_, numberKey, settings_.limits.wrongCodesPerNumber, now),
                     CountAttempt(db_, originKey, settings_.limits.wrongCodesPerOrigin, now));
        // `attempts` is the number left before this guess. Starting from 3, the first two wrong
        // codes store 2 and then 1, and the third deletes the row, after which even the right code
        // is unknown.
        if (attempts <= 1) {
            drop.Run();
        } else {
            Stmt dec(db_, "UPDATE verifications SET attempts_left = ?1 WHERE id = ?2");
            dec.Bind(1, attempts - 1).Bind(2, verificationId).Run();
        }
        tx.Commit();
        // A lockout takes precedence over the plain answers because it tells the user how long to
        // wait.
        if (locked) return TooMany<std::string>("too many wrong codes", locked);
        return attempts <= 1 ? O::Fail(kErrorTooManyAttempts, "too many wrong codes")
                             : O::Fail(kErrorInvalidCredential, "wrong code");
    }
    drop.Run();
    if (!tx.Commit()) return O::Fail(kErrorUnavailable, "database busy");
    return O::Ok(recipient);
}

// The lock covers the code check alone and is let go before SignInIdentity, which locks mutex_
// itself. The number serves both as the user's identity and as its phone.
Outcome<SignInOutcome> EmbeddedBackend::SignInWithPhoneCode(const Credential& c) {
    Outcome<std::string> phone;
    {
        std::lock_guard lock(mutex_);
        phone = CheckCode(c.verificationId, c.smsCode, "");
    }
    if (!phone.ok()) return Outcome<SignInOutcome>::Fail(phone.error);
    return SignInIdentity(kProviderPhone, *phone.value, "", *phone.value, "");
}

Outcome<SignInOutcome> EmbeddedBackend::SignInWithCredential(const Credential& c) {
    using O = Outcome<SignInOutcome>;
    if (c.provider == kProviderPhone) return SignInWithPhoneCode(c);
    if (c.provider != kProviderGoogle && c.provider != kProviderFacebook &&
        c.provider != kProviderApple)
        return O::Fail(kErrorInvalidCredential, "unsupported provider");
    // Facebook's token arrives in accessToken, those of the other two in idToken; both are checked
    // in the same way.
    const std::string& token = c.provider == kProviderFacebook ? c.accessToken : c.idToken;
    auto id = VerifyKitToken(kitKey_, token);
    // The provider named inside the verified token must match the one the credential claims, so a
    // token issued for one provider does not pass as another's.
    if (!id || id->provider != c.provider)
        return O::Fail(kErrorInvalidCredential, "the credential was not issued for this cloud");
    // With an e-mail, sign-ins through different providers meet in one user, and may also meet a
    // password sign-up of that e-mail. Without one, the provider prefix keeps equal subjects
    // apart: subject 123 becomes "apple.com:123".
    std::string identity = !id->email.empty() ? id->email : c.provider + ":" + id->subject;
    return SignInIdentity(c.provider, identity, id->email, "", id->displayName);
}

Outcome<UserInfo> EmbeddedBackend::ResumeSession(const std::string& token) {
    using O = Outcome<UserInfo>;
    std::lock_guard lock(mutex_);
    // Needed because ResolveCaller accepts an empty token as an anonymous caller, which would
    // resume as an empty user.
    if (token.empty()) return O::Fail(kErrorNotSignedIn, "no session");
    Transaction tx(db_, Transaction::Read);
    UserInfo user;
    auto caller = ResolveCaller(token, &user);
    if (!caller.ok()) return O::Fail(caller.error);
    return O::Ok(user);
}

// Has no failure to report: a token that matches no session deletes nothing.
void EmbeddedBackend::EndSession(const std::string& token) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "DELETE FROM sessions WHERE token_hash = ?1");
    st.Bind(1, Digest(token)).Run();
}

// Returns the verification id that CheckCode later needs along with the code. An empty uid marks a
// phone sign-in; otherwise the code is tied to that user. It locks mutex_ itself, so callers must
// not hold it.
Outcome<std::string> EmbeddedBackend::SendCode(const std::string& recipient,
                                               const std::string& uid) {
    using O = Outcome<std::string>;
    char code[8];
    // Drawn evenly from 0 to 999999 and padded to six digits, so 42 is sent as "000042"; with its
    // terminator it takes 7 of the 8 bytes. The padded text is what gets digested, so leading
    // zeros have to be typed.
    std::snprintf(code, sizeof code, "%06u", randombytes_uniform(1000000));
    std::string id = RandomHex(16);
    {
        std::lock_guard lock(mutex_);
        Transaction tx(db_, Transaction::Write);
        if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
        const int64_t now = Now();
        // A number's allowance is counted per asking device or address: others who know the
        // number use up their own, never the owner's way in.
        const std::string numberKey = "code:" + recipient + "@" + Origin();
        const std::string originKey = "code-origin:" + Origin();
        if (int64_t locked =
                std::max(LockedFor(db_, numberKey, now), LockedFor(db_, originKey, now)))
            return TooMany<std::string>("too many codes asked for", locked);
        // Each request is counted before anything is sent. A nonzero result means this request met
        // a limit, so it is refused, and the commit keeps the count.
        int64_t locked =
            std::max(CountAttempt(db_, numberKey, settings_.limits.codesPerNumber, now),
                     CountAttempt(db_, originKey, settings_.limits.codesPerOrigin, now));
        if (locked) {
            tx.Commit();
            return TooMany<std::string>("too many codes asked for", locked);
        }
        Stmt(db_, "DELETE FROM verifications WHERE expires <= ?1").Bind(1, now).Run();
        TrimAttempts(db_, now, 24LL * 3600 * 1000);
        Stmt st(db_,
                "INSERT INTO verifications(id, phone, code_hash, expires, attempts_left, uid) "
                "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        st.Bind(1, id).Bind(2, recipient).Bind(3, Digest(id + ":" + code));
        // The lower bounds keep a small or negative setting from making codes that are dead on
        // arrival: at least one second of life and at least one attempt.
        st.Bind(4, now + std::max<int64_t>(settings_.codeLifetimeMs, 1000));
        st.Bind(5, static_cast<int64_t>(std::max(settings_.maxCodeAttempts, 1)));
        if (uid.empty())
            st.BindNull(6);
        else
            st.Bind(6, uid);
        // The row is committed before the code goes out, so a delivered code always has a
        // verification to match. If sending fails, the row and the counted request remain, but the
        // caller gets no id.
        if (!st.Run() || !tx.Commit()) return O::Fail(kErrorUnavailable, "database busy");
        // The outbox stands in for the text-message and mail gateways.
        if (!AppendToOutbox(recipient, code)) return O::Fail(kErrorUnavailable, "cannot send");
    }
    return O::Ok(id);
}

Outcome<std::string> EmbeddedBackend::StartPhoneVerification(const std::string& phone,
                                                             int timeoutMs) {
    (void)timeoutMs;  // the client's automatic-retrieval wait; codes live codeLifetimeMs
    // Compiled once, on first use. regex_match needs the whole text to fit: an optional plus and 6
    // to 15 digits, with no spaces or dashes.
    static const std::regex kPhone(R"(\+?[0-9]{6,15})");
    if (!std::regex_match(phone, kPhone))
        return Outcome<std::string>::Fail(kErrorInvalidArgument, "bad number");
    auto sent = SendCode(phone, "");
    if (sent.ok())
        engine::Debug::Log("cloud: verification code sent (" + std::to_string(phone.size()) +
                           "-digit number, see the outbox)");
    return sent;
}

Outcome<std::string> EmbeddedBackend::StartEmailVerification(const std::string& session) {
    using O = Outcome<std::string>;
    UserInfo user;
    {
        // The block ends the lock and the read transaction before SendCode, which takes mutex_ and
        // a write transaction of its own.
        std::lock_guard lock(mutex_);
        Transaction tx(db_, Transaction::Read);
        if (session.empty()) return O::Fail(kErrorNotSignedIn, "not signed in");
        auto caller = ResolveCaller(session, &user);
        if (!caller.ok()) return O::Fail(caller.error);
    }
    if (user.email.find('@') == std::string::npos)
        return O::Fail(kErrorInvalidArgument, "this sign-in has no e-mail");
    if (user.emailVerified) return O::Fail(kErrorAlreadyExists, "the e-mail is already proven");
    // Passing the uid binds the code to this user; ConfirmEmail accepts it from a session of the
    // same user.
    auto sent = SendCode(user.email, user.userId);
    if (sent.ok()) engine::Debug::Log("cloud: e-mail code sent (see the outbox)");
    return sent;
}

Outcome<UserInfo> EmbeddedBackend::ConfirmEmail(const std::string& session,
                                                const std::string& verificationId,
                                                const std::string& code) {
    using O = Outcome<UserInfo>;
    // Held through all three steps: finding the caller, checking the code and marking the user.
    // The transactions follow one another, so the read one sits in its own block to end before
    // CheckCode opens a write one.
    std::lock_guard lock(mutex_);
    std::string uid;
    {
        Transaction tx(db_, Transaction::Read);
        auto caller = ResolveCaller(session);
        if (!caller.ok()) return O::Fail(caller.error);
        uid = caller.value->userId;
    }
    // An anonymous caller has to stop here: CheckCode takes an empty uid to mean a phone
    // verification, so going on would let it match one of those.
    if (uid.empty()) return O::Fail(kErrorNotSignedIn, "not signed in");
    auto email = CheckCode(verificationId, code, uid);
    if (!email.ok()) return O::Fail(email.error);
    Transaction tx(db_, Transaction::Write);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    // The e-mail in the condition makes the code prove just the address it was sent to, not
    // whatever address the user row holds by now.
    Stmt up(db_, "UPDATE users SET proven = 1 WHERE uid = ?1 AND email = ?2");
    if (!up.Bind(1, uid).Bind(2, *email.value).Run())
        return O::Fail(kErrorUnavailable, "database busy");
    // Read back inside the same transaction, so the returned user shows the stored state after the
    // update, and a user that no longer exists is noticed.
    Stmt st(db_, (std::string("SELECT ") + kUserColumns + " FROM users u WHERE uid = ?1").c_str());
    st.Bind(1, uid);
    if (!st.Row()) return O::Fail(kErrorNotSignedIn, "the user is gone");
    UserInfo user = ReadUser(st);
    user.accountId = AccountOf(db_, user);
    if (!tx.Commit()) return O::Fail(kErrorUnavailable, "database busy");
    return O::Ok(user);
}

}  // namespace cloud
