// Counters of attempts (codes asked for, wrong codes, wrong passwords) per key over a time
// window, with a lock-out once a key has used up its allowance. Kept in the cloud database so
// that every process on one folder counts together.
#pragma once

#include <cstdint>
#include <string>

namespace cloud {

class Connection;

struct LimitRule {
    int allowed = 5;  // attempts per window before the lock-out
    int64_t windowMs = 3600000;
    int64_t lockMs = 3600000;     // the first lock-out
    bool growing = false;         // each further attempt doubles the lock-out...
    int64_t maxLockMs = 3600000;  // ...up to this
};

struct AttemptLimits {
    LimitRule codesPerNumber{5, 3600000, 3600000, false, 3600000};
    LimitRule codesPerOrigin{30, 3600000, 3600000, false, 3600000};
    LimitRule wrongCodesPerNumber{10, 3600000, 3600000, false, 3600000};
    LimitRule wrongCodesPerOrigin{30, 3600000, 3600000, false, 3600000};
    LimitRule wrongPasswordsPerIdentity{3, 3600000, 1000, true, 900000};
    LimitRule wrongPasswordsPerOrigin{30, 3600000, 1000, true, 900000};
    // Analytics events stored for one device or address, and for one signed-in user.
    LimitRule eventsPerOrigin{2000, 3600000, 3600000, false, 3600000};
    LimitRule eventsPerUser{1000, 3600000, 3600000, false, 3600000};
};

// Milliseconds left of the key's lock-out (0: not locked).
int64_t LockedFor(Connection& db, const std::string& key, int64_t now);
// Counts one attempt; returns the lock-out it started (0: still within the allowance).
int64_t CountAttempt(Connection& db, const std::string& key, const LimitRule& rule, int64_t now);
void ForgetAttempts(Connection& db, const std::string& key);
// Drops counters whose window and lock-out are both over.
void TrimAttempts(Connection& db, int64_t now, int64_t oldestWindowMs);

}  // namespace cloud
