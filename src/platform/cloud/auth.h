// Authentication: e-mail and password, identity-kit credentials, phone codes, sign-out.
// Task completions arrive on a worker thread; state and token listeners run on the main
// thread (through the engine's main-thread queue).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/backend.h"
#include "platform/cloud/task.h"

namespace cloud {

struct Client;

class User {
public:
    User() = default;
    User(UserInfo info, std::shared_ptr<Client> client)
        : info_(std::move(info)), client_(std::move(client)) {}
    const std::string& userId() const { return info_.userId; }
    const std::string& email() const { return info_.email; }
    const std::string& displayName() const { return info_.displayName; }
    const std::string& phoneNumber() const { return info_.phoneNumber; }
    const std::string& providerId() const { return info_.providerId; }
    // The account id of this sign-in's records (empty from a backend that does not say).
    const std::string& accountId() const { return info_.accountId; }
    const UserInfo& info() const { return info_; }
    // Identity kits and phone codes prove who signs in; a password sign-up proves its e-mail
    // with a code: until then a proven sign-in of the same e-mail takes the account over.
    bool isEmailVerified() const { return info_.emailVerified; }
    // The identity token of this sign-in.
    Task<std::string> TokenAsync(bool forceRefresh) const;
    // Sends a code to this user's e-mail; completes with the verification id.
    Task<std::string> SendEmailVerificationAsync() const;
    // Proves the e-mail with the code sent; completes with the user, now verified.
    Task<User> ConfirmEmailAsync(const std::string& verificationId, const std::string& code) const;
    // Removes this user and its account's data from the backend, all or nothing; once it
    // succeeds this device is signed out.
    Task<Done> DeleteAsync() const;

private:
    UserInfo info_;
    std::shared_ptr<Client> client_;
};

struct AdditionalUserInfo {
    std::string providerId;
    std::string userName;
    bool isNewUser = false;
    Json profile = Json::object();  // "email", "name"
};

struct SignInResult {
    User user;
    AdditionalUserInfo info;
};

struct GoogleAuthProvider {
    static Credential GetCredential(const std::string& idToken, const std::string& accessToken);
};
struct FacebookAuthProvider {
    static Credential GetCredential(const std::string& accessToken);
};
struct OAuthProvider {
    static Credential GetCredential(const std::string& providerId, const std::string& idToken,
                                    const std::string& rawNonce, const std::string& accessToken);
};

class Auth {
public:
    explicit Auth(std::shared_ptr<Client> client);
    ~Auth();
    static Auth& DefaultInstance();

    std::optional<User> CurrentUser() const;

    Task<User> CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                   const std::string& password);
    Task<User> SignInWithEmailAndPasswordAsync(const std::string& email,
                                               const std::string& password);
    Task<User> SignInWithCredentialAsync(const Credential& credential);
    Task<SignInResult> SignInAndRetrieveDataWithCredentialAsync(const Credential& credential);
    Task<std::string> RequestIdTokenAsync(bool forceRefresh);
    void SignOut();

    // Listeners run on the main thread after each change; they read CurrentUser().
    int AddStateChangedListener(std::function<void()> fn);
    int AddIdTokenChangedListener(std::function<void()> fn);
    void RemoveListener(int id);

    const std::shared_ptr<Client>& client() const { return client_; }

private:
    Task<SignInOutcome> Run(std::function<Outcome<SignInOutcome>(Backend&)> step);
    std::shared_ptr<Client> client_;
};

struct ForceResendingToken {
    int value = 0;
};

struct PhoneAuthOptions {
    std::string phoneNumber;
    int timeoutMilliseconds = 60000;
    std::optional<ForceResendingToken> forceResendingToken;
};

// Phone verification. The callbacks may run on worker threads.
class PhoneAuthProvider {
public:
    static PhoneAuthProvider GetInstance(Auth& auth);
    static Credential GetCredential(const std::string& verificationId, const std::string& code);

    void VerifyPhoneNumber(const PhoneAuthOptions& options,
                           std::function<void(const Credential&)> verificationCompleted,
                           std::function<void(const std::string&)> verificationFailed,
                           std::function<void(const std::string&, ForceResendingToken)> codeSent,
                           std::function<void(const std::string&)> codeAutoRetrievalTimeOut);

private:
    explicit PhoneAuthProvider(std::shared_ptr<Client> c) : client_(std::move(c)) {}
    std::shared_ptr<Client> client_;
};

}  // namespace cloud
