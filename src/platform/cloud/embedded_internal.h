// Helpers shared by the parts of the embedded backend (not for other code).
#pragma once

#include <string>

#include "platform/cloud/backend.h"
#include "platform/cloud/sql.h"

namespace cloud::embedded {

// The columns ReadUser expects, in its order.
inline constexpr const char* kUserColumns =
    "u.uid, u.email, u.display_name, u.phone, u.provider, u.proven";

std::string RandomHex(size_t bytes);
std::string Digest(const std::string& text);

// A user from a row whose first columns are kUserColumns.
UserInfo ReadUser(Stmt& st);
bool ReadProven(Stmt& st);

// The account id of a signed-in user: from the e-mail when it is one, else from the phone
// number, else the backend user id (the identity the sign-in flows hand to the account
// controller). An id that an earlier version stored for this very user stays its id.
std::string AccountOf(Connection& db, const UserInfo& u);

// Whether two identities are the same, letters compared without ASCII case (as the identity
// column of SQLite compares; PostgreSQL's case-insensitive match also finds other spellings,
// such as full-width letters, which are not the same identity).
bool SameIdentity(const std::string& a, const std::string& b);

// Whether "Accounts/<account>" holds "banned".
bool IsBanned(Connection& db, const std::string& account);

template <typename T>
Outcome<T> Denied(const std::string& why) {
    return Outcome<T>::Fail(kErrorPermissionDenied, "permission denied: " + why);
}

}  // namespace cloud::embedded
