/*
 * Holds stateless text rules that the sign-in screens and providers share.
 */
#include "accounts/sign_in_rules.h"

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
        default:
            return "Undefined";
    }
}

bool ContainsEmailAddress(const std::string& text) {
    static const std::regex kEmail(R"([^@]+@[^\.]+\..+)");
    return std::regex_search(text, kEmail);
}

bool IsLongEnoughPassword(const std::string& password) {
    // Counts code points, not bytes: "abc" fails and "abcd" passes, and a two-byte Arabic letter
    // counts as one.
    return engine::utf8::CodePointCount(password) > 3;
}

std::string IdentityOfUser(const std::string& email, const std::string& userId) {
    return email.find('@') != std::string::npos ? email : userId;
}

std::string DialCodeFromCaption(const std::string& caption) {
    std::istringstream words(caption);
    // "Tunisia +216" gives "+216". Extraction skips whitespace and never yields an empty word, so
    // `front()` is valid.
    for (std::string word; words >> word;)
        if (word.front() == '+') return word;
    return "00 ";
}

}  // namespace rubo
