// The rules of the sign-in screens that need no scene: the e-mail and password checks, the
// record text of a provider code, the identity of a kit user and the dial code of a caption.
#pragma once

#include <cstdint>
#include <optional>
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
// What the parent reads for a stored sign-in type: the Arabic name of the way the account signs
// in. "Undefined" is the stored type of an e-mail account (no provider code names e-mail).
std::string AuthenticationTypeName(const std::string& authenticationType);

// Whether `text` holds an e-mail address somewhere in it: characters, "@", characters up to a
// ".", then at least one more.
bool ContainsEmailAddress(const std::string& text);
// The shortest password the backend accepts at sign-up, counted here in code points (the
// backend counts bytes, so every password that passes here passes there).
inline constexpr int kMinPasswordLength = 6;
// Passwords have at least kMinPasswordLength characters (code points).
bool IsLongEnoughPassword(const std::string& password);

// How long a sign-in refused for too many wrong passwords stays refused, read from the
// backend's refusal ("...; try again in 40 s", "... in 15 min"); nothing when it names none.
std::optional<int> LockOutSeconds(const std::string& refusal);
// A wait in Arabic words: "40 ثانية", "دقيقتين", "15 دقيقة" (minutes from two minutes up,
// rounded up).
std::string WaitInArabic(int seconds);

// A kit user is known by its e-mail when that holds "@", else by its backend user id.
std::string IdentityOfUser(const std::string& email, const std::string& userId);

// The first space-separated word of `caption` that begins with "+" (direction marks before it
// aside), or "00 " when none does.
std::string DialCodeFromCaption(const std::string& caption);

// A dial code as it is written inside right-to-left text: isolated left to right, so that it
// reads "+216" as a number and not "216+" (a mark in front is not enough: the bidirectional
// rules still put the "+" after the digits).
std::string DialCodeText(const std::string& dialCode);
// A country's flag as the emoji of its two-letter code ("TN" gives the Tunisian flag),
// empty for anything else.
std::string FlagEmoji(const std::string& countryCode);
// The caption of a country in the phone sign-in's list, read from the right: its flag, its
// Arabic name, its dial code written as a number.
std::string CountryCaption(const std::string& countryCode, const std::string& name,
                           const std::string& dialCode);

}  // namespace rubo
