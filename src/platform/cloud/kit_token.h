// Identity tokens of the embedded sign-in kits. Their identity servers cannot be reached,
// so the kit signs the identity it issued with the cloud folder's secret key (HMAC-SHA256)
// and the backend accepts a credential only when that signature checks out.
#pragma once

#include <optional>
#include <string>

namespace cloud {

struct KitIdentity {
    std::string provider;  // kProviderGoogle, kProviderFacebook, kProviderApple
    std::string email;
    std::string displayName;
    std::string subject;  // the provider's stable user id
};

// The folder's key, created (random, owner-only file) when missing. Empty on failure.
std::string LoadOrCreateKitKey(const std::string& cloudFolder);

std::string SignKitToken(const std::string& key, const KitIdentity& identity);
std::optional<KitIdentity> VerifyKitToken(const std::string& key, const std::string& token);

// Stable provider user id for an e-mail under a key (the same on every run).
std::string KitSubject(const std::string& key, const std::string& provider,
                       const std::string& email);

}  // namespace cloud
