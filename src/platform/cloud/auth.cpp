#include "platform/cloud/auth.h"

#include "platform/cloud/app.h"
#include "platform/cloud/client.h"
#include "platform/engine/log.h"

namespace cloud {

Credential GoogleAuthProvider::GetCredential(const std::string& idToken,
                                             const std::string& accessToken) {
    Credential c;
    c.provider = kProviderGoogle;
    c.idToken = idToken;
    c.accessToken = accessToken;
    return c;
}

Credential FacebookAuthProvider::GetCredential(const std::string& accessToken) {
    Credential c;
    c.provider = kProviderFacebook;
    c.accessToken = accessToken;
    return c;
}

Credential OAuthProvider::GetCredential(const std::string& providerId, const std::string& idToken,
                                        const std::string& rawNonce,
                                        const std::string& accessToken) {
    Credential c;
    c.provider = providerId;
    c.idToken = idToken;
    c.rawNonce = rawNonce;
    c.accessToken = accessToken;
    return c;
}

Credential PhoneAuthProvider::GetCredential(const std::string& verificationId,
                                            const std::string& code) {
    Credential c;
    c.provider = kProviderPhone;
    c.verificationId = verificationId;
    c.smsCode = code;
    return c;
}

// Answers at once from the session, without a backend call. The token is the session's current
// one, not one held by this User, so a User kept after sign-out fails here.
Task<std::string> User::TokenAsync(bool forceRefresh) const {
    if (!client_) return Task<std::string>::Failed(kErrorNotSignedIn, "no user");
    std::string token = client_->session->Token();
    if (token.empty()) return Task<std::string>::Failed(kErrorNotSignedIn, "signed out");
    return Task<std::string>::Completed(token);
}

Task<std::string> User::SendEmailVerificationAsync() const {
    if (!client_) return Task<std::string>::Failed(kErrorNotSignedIn, "no user");
    return client_->Submit<std::string>(
        [](Backend& b, const std::string& s) { return b.StartEmailVerification(s); });
}

Task<User> User::ConfirmEmailAsync(const std::string& verificationId,
                                   const std::string& code) const {
    if (!client_) return Task<User>::Failed(kErrorNotSignedIn, "no user");
    auto client = client_;
    Task<User> out;
    client_
        ->Submit<UserInfo>([=](Backend& b, const std::string& s) {
            auto done = b.ConfirmEmail(s, verificationId, code);
            // The device may have signed out or signed in again while the request ran. The result
            // is stored only if the session still has the token the request was made with;
            // otherwise it would bring the earlier user back.
            if (done.ok() && s == client->session->Token())
                client->session->SetUser(*done.value, s);
            return done;
        })
        .ContinueWith([out, client](const Task<UserInfo>& t) mutable {
            if (t.IsCompletedSuccessfully())
                out.Complete(User(t.Result(), client));
            else
                out.Fail(t.Error());
        });
    return out;
}

Task<Done> User::DeleteAsync() const {
    if (!client_) return Task<Done>::Failed(kErrorNotSignedIn, "no user");
    auto client = client_;
    return client_->Submit<Done>([client](Backend& b, const std::string& s) {
        auto done = b.DeleteAccount(s);
        if (done.ok() && s == client->session->Token()) client->session->SetUser(std::nullopt, "");
        return done;
    });
}

Auth::Auth(std::shared_ptr<Client> client) : client_(std::move(client)) {}
Auth::~Auth() = default;

Auth& Auth::DefaultInstance() {
    return App::DefaultInstance().auth();
}

std::optional<User> Auth::CurrentUser() const {
    // The wait comes before the lock: the app's resume step needs the same mutex to store the
    // user, so waiting with it held would block both sides.
    client_->session->WaitResumed();
    std::lock_guard lock(client_->session->mutex);
    if (!client_->session->user) return std::nullopt;
    return User(*client_->session->user, client_);
}

// Runs one sign-in step and, only when it succeeds, ends the previous backend session and stores
// the new user and token. A failed step leaves the earlier sign-in in place.
Task<SignInOutcome> Auth::Run(std::function<Outcome<SignInOutcome>(Backend&)> step) {
    auto session = client_->session;
    return client_->Submit<SignInOutcome>(
        [session, step = std::move(step)](Backend& b, const std::string& oldToken) {
            auto out = step(b);
            if (out.ok()) {
                // A new sign-in replaces the previous one of this device.
                if (!oldToken.empty()) b.EndSession(oldToken);
                session->SetUser(out.value->user, out.value->sessionToken);
            }
            return out;
        });
}

namespace {

// Reduces a sign-in outcome to its User and passes a failure on with its error. The lambda's copy
// of out shares its state with the returned task, so completing one completes the other.
Task<User> ToUser(Task<SignInOutcome> t, std::shared_ptr<Client> client) {
    Task<User> out;
    t.ContinueWith([out, client](const Task<SignInOutcome>& done) mutable {
        if (done.IsCompletedSuccessfully())
            out.Complete(User(done.Result().user, client));
        else
            out.Fail(done.Error());
    });
    return out;
}

}  // namespace

Task<User> Auth::CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                     const std::string& password) {
    return ToUser(Run([=](Backend& b) { return b.CreateUser(email, password); }), client_);
}

Task<User> Auth::SignInWithEmailAndPasswordAsync(const std::string& email,
                                                 const std::string& password) {
    return ToUser(Run([=](Backend& b) { return b.SignInWithPassword(email, password); }), client_);
}

Task<User> Auth::SignInWithCredentialAsync(const Credential& credential) {
    return ToUser(Run([=](Backend& b) { return b.SignInWithCredential(credential); }), client_);
}

// Takes the same backend step as SignInWithCredentialAsync, but also keeps the provider, the names
// and whether the account is new.
Task<SignInResult> Auth::SignInAndRetrieveDataWithCredentialAsync(const Credential& credential) {
    Task<SignInResult> out;
    auto client = client_;
    Run([=](Backend& b) {
        return b.SignInWithCredential(credential);
    }).ContinueWith([out, client](const Task<SignInOutcome>& done) mutable {
        if (!done.IsCompletedSuccessfully()) {
            out.Fail(done.Error());
            return;
        }
        const auto& r = done.Result();
        SignInResult result;
        result.user = User(r.user, client);
        result.info.providerId = r.user.providerId;
        result.info.userName = r.user.displayName;
        result.info.isNewUser = r.isNewUser;
        result.info.profile = Json{{"email", r.user.email}, {"name", r.user.displayName}};
        out.Complete(std::move(result));
    });
    return out;
}

Task<std::string> Auth::RequestIdTokenAsync(bool forceRefresh) {
    // CurrentUser may block here until a kept sign-in has been resumed, before any task is
    // returned.
    auto user = CurrentUser();
    if (!user) return Task<std::string>::Failed(kErrorNotSignedIn, "no user signed in");
    return user->TokenAsync(forceRefresh);
}

void Auth::SignOut() {
    auto session = client_->session;
    std::string token = session->Token();
    session->SetUser(std::nullopt, "");
    auto be = client_->OpenedBackend();
    if (token.empty() || !be) return;
    client_->queue->Post([be, token] { be->EndSession(token); });
}

int Auth::AddStateChangedListener(std::function<void()> fn) {
    std::lock_guard lock(client_->session->mutex);
    // Both kinds of listener draw their ids from this one counter, so an id is in at most one of
    // the two maps.
    int id = client_->session->nextListener++;
    client_->session->stateListeners[id] = std::move(fn);
    return id;
}

int Auth::AddIdTokenChangedListener(std::function<void()> fn) {
    std::lock_guard lock(client_->session->mutex);
    int id = client_->session->nextListener++;
    client_->session->tokenListeners[id] = std::move(fn);
    return id;
}

// The id doesn't tell its kind, so it is erased from both maps; an unknown id changes nothing.
void Auth::RemoveListener(int id) {
    std::lock_guard lock(client_->session->mutex);
    client_->session->stateListeners.erase(id);
    client_->session->tokenListeners.erase(id);
}

PhoneAuthProvider PhoneAuthProvider::GetInstance(Auth& auth) {
    return PhoneAuthProvider(auth.client());
}

void PhoneAuthProvider::VerifyPhoneNumber(
    const PhoneAuthOptions& options, std::function<void(const Credential&)> verificationCompleted,
    std::function<void(const std::string&)> verificationFailed,
    std::function<void(const std::string&, ForceResendingToken)> codeSent,
    std::function<void(const std::string&)> codeAutoRetrievalTimeOut) {
    (void)verificationCompleted;  // no device reads the code here: the user always types it
    std::string phone = options.phoneNumber;
    int timeout = options.timeoutMilliseconds;
    client_
        ->Submit<std::string>([phone, timeout](Backend& b, const std::string&) {
            return b.StartPhoneVerification(phone, timeout);
        })
        .ContinueWith([=](const Task<std::string>& t) {
            // A failure reports its message and ends here, so neither codeSent nor the timeout
            // callback is run.
            if (!t.IsCompletedSuccessfully()) {
                if (verificationFailed) verificationFailed(t.Error().message);
                return;
            }
            std::string id = t.Result();
            if (codeSent) codeSent(id, ForceResendingToken{1});
            // The timer starts once the backend has answered, not when the call was made, and it
            // isn't cancelled if the code is used earlier.
            if (codeAutoRetrievalTimeOut)
                workers::RunAfter(timeout,
                                  [id, codeAutoRetrievalTimeOut] { codeAutoRetrievalTimeOut(id); });
        });
}

}  // namespace cloud
