/*
 * Keeps one row per key in the attempts table and works out lock-outs from it. CountAttempt
 * records an attempt and may start a lock-out, which LockedFor reports until it runs out; counting
 * doesn't itself check for a running one. Times are milliseconds, with now supplied by the caller.
 */
#include "platform/cloud/attempt_limits.h"

#include <algorithm>

#include "platform/cloud/sql.h"

namespace cloud {

int64_t LockedFor(Connection& db, const std::string& key, int64_t now) {
    Stmt st(db, "SELECT locked_until FROM attempts WHERE key = ?1");
    st.Bind(1, key);
    if (!st.Row()) return 0;
    return std::max<int64_t>(0, st.Int(0) - now);
}

int64_t CountAttempt(Connection& db, const std::string& key, const LimitRule& rule, int64_t now) {
    int64_t count = 0, windowStart = now;
    {
        Stmt st(db, "SELECT count, window_start FROM attempts WHERE key = ?1");
        st.Bind(1, key);
        // A row whose window has passed is ignored, so counting restarts at one from now.
        if (st.Row() && now - st.Int(1) < rule.windowMs) {
            count = st.Int(0);
            windowStart = st.Int(1);
        }
    }
    ++count;
    int64_t lock = 0;
    if (count > rule.allowed) {
        lock = rule.lockMs;
        if (rule.growing) {
            // With 3 allowed, a 1000 ms lock and a 900000 ms cap, attempt 4 locks for 1000,
            // attempt 5 for 2000, and attempt 14 reaches 1024000 and is cut to 900000.
            int64_t over = std::min<int64_t>(count - rule.allowed - 1, 40);
            for (int64_t i = 0; i < over && lock < rule.maxLockMs; ++i) lock *= 2;
        }
        lock = std::min(lock, rule.maxLockMs);
    }
    Stmt up(db,
            "INSERT OR REPLACE INTO attempts(key, count, window_start, locked_until) "
            "VALUES(?1, ?2, ?3, ?4)");
    up.Bind(1, key).Bind(2, count).Bind(3, windowStart).Bind(4, lock ? now + lock : 0).Run();
    return lock;
}

void ForgetAttempts(Connection& db, const std::string& key) {
    Stmt(db, "DELETE FROM attempts WHERE key = ?1").Bind(1, key).Run();
}

void TrimAttempts(Connection& db, int64_t now, int64_t oldestWindowMs) {
    Stmt st(db, "DELETE FROM attempts WHERE window_start < ?1 AND locked_until < ?2");
    st.Bind(1, now - oldestWindowMs).Bind(2, now).Run();
}

}  // namespace cloud
