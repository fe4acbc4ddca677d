// The rules of the sign-in screens that need no scene: the e-mail and password checks, the
// record text of a provider code, the identity of a kit user and the dial code of a caption.
#pragma once

#include <cstdint>
#include <string>

namespace rubo {

// Provider codes handed to the account controller with the signed-in identity.
enum ProviderCode : uint8_t {
    kProviderFacebook = 0,
    kProviderGoogle = 1,
    kProviderUndefined = 2,  // e-mail and password accounts
    kProviderPhone = 3,
    kProviderApple = 4,
};

// The text stored as the account's "authenticationType" for a provider code.
std::string AuthenticationTypeText(uint8_t code);

// Whether `text` holds an e-mail address somewhere in it: characters, "@", characters up to a
// ".", then at least one more.
bool ContainsEmailAddress(const std::string& text);
// Passwords are longer than 3 characters (code points).
bool IsLongEnoughPassword(const std::string& password);

// A kit user is known by its e-mail when that holds "@", else by its backend user id.
std::string IdentityOfUser(const std::string& email, const std::string& userId);

// The first space-separated word of `caption` that begins with "+", or "00 " when none does.
std::string DialCodeFromCaption(const std::string& caption);

}  // namespace rubo
