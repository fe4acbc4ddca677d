/*
 * Holds the text rules of sign-in: checks on what the parent typed, wording for provider types and
 * waiting times, and the country captions. CountryCaption and DialCodeFromCaption are two ends of
 * one format: the first wraps the dial code in invisible direction marks, the second strips them
 * to get the code back.
 */
#include "accounts/sign_in_rules.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>

#include "platform/engine/ui/input_field.h"

namespace rubo {

std::string AuthenticationTypeText(uint8_t code) {
    switch (code) {
        case kProviderFacebook:
            return "Facebook";
        case kProviderGoogle:
            return "Google";
        case kProviderPhone:
            return "Phone";
        case kProviderApple:
            return "Apple";
        // An e-mail account's code and an unknown one share this text, which
        // AuthenticationTypeName turns into its e-mail wording.
        default:
            return "Undefined";
    }
}

std::string AuthenticationTypeName(const std::string& authenticationType) {
    if (authenticationType == "Facebook") return "فيسبوك";
    if (authenticationType == "Google") return "جوجل";
    if (authenticationType == "Phone") return "رقم الهاتف";
    if (authenticationType == "Apple") return "آبل";
    return "البريد الإلكتروني";
}

bool ContainsEmailAddress(const std::string& text) {
    static const std::regex kEmail(R"([^@]+@[^\.]+\..+)");
    return std::regex_search(text, kEmail);
}

bool IsLongEnoughPassword(const std::string& password) {
    return engine::utf8::CodePointCount(password) >= kMinPasswordLength;
}

std::optional<int> LockOutSeconds(const std::string& refusal) {
    // Six digits at most keep the number within int, even times 60. "try again in 15 min" gives
    // 900; a longer unit such as "minutes" fails the word boundary and gives nothing.
    static const std::regex kWait(R"(try again in ([0-9]{1,6}) (s|min)\b)");
    std::smatch m;
    if (!std::regex_search(refusal, m, kWait)) return std::nullopt;
    const int n = std::stoi(m[1].str());
    return m[2] == "min" ? n * 60 : n;
}

namespace {

// A count of `n` units in Arabic: one, the dual, the plural of 3 to 10, the singular noun
// from 11 on.
struct Unit {
    const char *one, *two, *few, *many;
};
std::string Count(int n, const Unit& u) {
    if (n == 1) return u.one;
    if (n == 2) return u.two;
    return std::to_string(n) + " " + (n <= 10 ? u.few : u.many);
}

}  // namespace

std::string WaitInArabic(int seconds) {
    // Zero or less is shown as one second, so Count never sees 0.
    if (seconds < 120)
        return Count(std::max(seconds, 1), {"ثانية واحدة", "ثانيتين", "ثوان", "ثانية"});
    // Adding 59 rounds up, so the wait shown is not shorter than the real one: 120 s is 2 minutes,
    // 121 s is 3.
    return Count((seconds + 59) / 60, {"دقيقة واحدة", "دقيقتين", "دقائق", "دقيقة"});
}

std::string IdentityOfUser(const std::string& email, const std::string& userId) {
    return email.find('@') != std::string::npos ? email : userId;
}

namespace {

const std::string kRightToLeftMark = "\u200F";
// A left-to-right isolate and its end: inside, "+" and the digits read as one number.
const std::string kLeftToRightIsolate = "\u2066";
const std::string kPopDirectionalIsolate = "\u2069";

std::string WithoutDirectionMarks(std::string word) {
    for (const std::string& mark :
         {std::string("\u200E"), kRightToLeftMark, kLeftToRightIsolate, kPopDirectionalIsolate})
        for (size_t at; (at = word.find(mark)) != std::string::npos;) word.erase(at, mark.size());
    return word;
}

}  // namespace

std::string DialCodeFromCaption(const std::string& caption) {
    std::istringstream words(caption);
    for (std::string word; words >> word;)
        if (word = WithoutDirectionMarks(word); !word.empty() && word.front() == '+') return word;
    return "00 ";
}

std::string DialCodeText(const std::string& dialCode) {
    return kLeftToRightIsolate + dialCode + kPopDirectionalIsolate;
}

std::string FlagEmoji(const std::string& countryCode) {
    if (countryCode.size() != 2) return "";
    std::string out;
    for (char c : countryCode) {
        // The cast matters: toupper is undefined for a negative char, which a non-ASCII byte can
        // be.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper < 'A' || upper > 'Z') return "";
        // Regional indicator symbols U+1F1E6..U+1F1FF, four bytes of UTF-8 each.
        const uint32_t cp = 0x1F1E6 + static_cast<uint32_t>(upper - 'A');
        // For "T", 19 letters after "A", cp is U+1F1F9 and the four bytes are F0 9F 87 B9.
        out += static_cast<char>(0xF0);
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string CountryCaption(const std::string& countryCode, const std::string& name,
                           const std::string& dialCode) {
    // The flag's symbols are left-to-right letters: the mark in front keeps the line right
    // to left, so the flag stands first on its right.
    return kRightToLeftMark + FlagEmoji(countryCode) + " " + name + " " + DialCodeText(dialCode);
}

}  // namespace rubo
