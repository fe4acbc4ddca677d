// The sign-in rules that need no scene: e-mail and password checks, provider texts, kit
// identities, dial codes of captions, the geolocation answer and the date text.
#include "accounts/sign_in_rules.h"

#include <gtest/gtest.h>

#include "accounts/date_entry.h"
#include "accounts/user_ip_info.h"

using namespace rubo;

TEST(SignInRules, EmailPattern) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"parent@example.com", true},
        {"a@b.c", true},
        {"  write to parent@example.com please ", true},
        {"parent.example.com", false},
        {"parent@examplecom", false},
        {"@example.com", false},
        {"parent@.com", false},
        {"parent@example.", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ContainsEmailAddress(c.text), c.ok) << c.text;
}

TEST(SignInRules, PasswordsNeedTheBackendsSixCharacters) {
    struct Case {
        const char* password;
        bool ok;
    };
    const Case cases[] = {
        {"abc", false},   {"abcde", false},  // passed the old check, refused by the backend
        {"abcdef", true}, {"", false},      {"سرّ", false},  // three Arabic code points in six bytes
        {"كلمتان", true}};
    for (const auto& c : cases) EXPECT_EQ(IsLongEnoughPassword(c.password), c.ok) << c.password;
}

TEST(SignInRules, LockOutWaitFromTheBackendsRefusal) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"too many wrong passwords; try again in 1 s", 1},
        {"too many wrong passwords; try again in 40 s", 40},
        {"too many wrong passwords; try again in 15 min", 900},
        {"too many wrong passwords", std::nullopt},
        {"try again in soon s", std::nullopt},
    };
    for (auto [text, seconds] : cases) EXPECT_EQ(LockOutSeconds(text), seconds) << text;
}

TEST(SignInRules, WaitsInArabicWords) {
    const std::pair<int, const char*> cases[] = {
        {0, "ثانية واحدة"}, {1, "ثانية واحدة"}, {2, "ثانيتين"},
        {5, "5 ثوان"},      {40, "40 ثانية"},   {119, "119 ثانية"},
        {120, "دقيقتين"},   {121, "3 دقائق"},   {900, "15 دقيقة"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(WaitInArabic(seconds), text) << seconds;
}

TEST(SignInRules, ProviderCodesToRecordTexts) {
    const std::pair<uint8_t, const char*> cases[] = {
        {0, "Facebook"}, {1, "Google"},    {2, "Undefined"},  {3, "Phone"},
        {4, "Apple"},    {5, "Undefined"}, {255, "Undefined"}};
    // The cast to int makes a failure print 255 as a number; a uint8_t would be streamed as a
    // character.
    for (auto [code, text] : cases) EXPECT_EQ(AuthenticationTypeText(code), text) << int(code);
}

TEST(SignInRules, StoredSignInTypesAreShownByTheirArabicNames) {
    const std::pair<const char*, const char*> cases[] = {{"Facebook", "فيسبوك"},
                                                         {"Google", "جوجل"},
                                                         {"Phone", "رقم الهاتف"},
                                                         {"Apple", "آبل"},
                                                         {"Undefined", "البريد الإلكتروني"},
                                                         {"", "البريد الإلكتروني"}};
    for (auto [stored, shown] : cases) EXPECT_EQ(AuthenticationTypeName(stored), shown) << stored;
}

// A text that is not an address, such as "private-relay", counts the same as an empty one.
TEST(SignInRules, KitUsersWithoutAnEmailAreKnownByTheirUserId) {
    EXPECT_EQ(IdentityOfUser("parent@example.com", "uid1"), "parent@example.com");
    EXPECT_EQ(IdentityOfUser("", "uid1"), "uid1");
    EXPECT_EQ(IdentityOfUser("private-relay", "uid1"), "uid1");
}

// The first word starting with a plus wins, before or after the country name. Digits without a
// plus don't count, so "تونس 216" gives the fallback "00 ", with its trailing space.
TEST(SignInRules, DialCodeOfACaption) {
    const std::pair<const char*, const char*> cases[] = {
        {"تونس +216", "+216"},  {"+33 فرنسا", "+33"}, {"  كندا   +1  ", "+1"},
        {"مصر +20 +21", "+20"}, {"تونس 216", "00 "},  {"", "00 "},
        {"+216", "+216"},
    };
    for (auto [caption, code] : cases) EXPECT_EQ(DialCodeFromCaption(caption), code) << caption;
}

TEST(SignInRules, CountryCaptionsReadFlagNameAndDialCodeAsANumber) {
    // Inside right-to-left text "+216" would read "216+": the dial code is isolated left to
    // right, and the line opens with a right-to-left mark so that the flag's left-to-right
    // symbols do not turn the whole line around.
    const std::string rlm = "\u200F", lri = "\u2066", pdi = "\u2069";
    EXPECT_EQ(FlagEmoji("TN"), "\U0001F1F9\U0001F1F3");
    EXPECT_EQ(FlagEmoji("ca"), "\U0001F1E8\U0001F1E6");
    for (const char* bad : {"", "T", "TUN", "1A"}) EXPECT_EQ(FlagEmoji(bad), "") << bad;
    const std::string caption = CountryCaption("TN", "تونس", "+216");
    EXPECT_EQ(caption, rlm + FlagEmoji("TN") + " تونس " + lri + "+216" + pdi);
    EXPECT_EQ(DialCodeText("+33"), lri + "+33" + pdi);
    EXPECT_EQ(DialCodeFromCaption(caption), "+216");
    EXPECT_EQ(DialCodeFromCaption(DialCodeText("+33")), "+33");
}

TEST(SignInRules, GeolocationAnswerTakesOnlyWellFormedFields) {
    auto full = ParseIpApiAnswer(R"({"ip":"1.2.3.4","country_name":"France","country_code":"FR",)"
                                 R"("country_calling_code":"+33","extra":{"deep":[1,2,3]}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->country_name, "France");
    EXPECT_EQ(full->country_code, "FR");
    EXPECT_EQ(full->country_calling_code, "+33");

    // Wrong types and malformed values keep the defaults field by field.
    auto odd = ParseIpApiAnswer(
        R"({"country_name":7,"country_code":"../x","country_calling_code":"+33; rm"})");
    // One bad field doesn't reject the answer.
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->country_name, "Tunisia");
    EXPECT_EQ(odd->country_code, "");
    EXPECT_EQ(odd->country_calling_code, "+216");

    // "[1,2]" and "\"text\"" are valid JSON but not objects, so they are refused like broken text.
    for (const char* bad : {"", "not json", "[1,2]", "\"text\"", "{\"country_name\":"})
        EXPECT_FALSE(ParseIpApiAnswer(bad)) << bad;
}

// One-digit days and months get a leading zero, while empty parts stay empty.
TEST(SignInRules, DateText) {
    EXPECT_EQ(FormatDate("7", "3", "2019"), "07/03/2019");
    EXPECT_EQ(FormatDate("12", "11", "1990"), "12/11/1990");
    EXPECT_EQ(FormatDate("", "", ""), "//");
}

TEST(SignInRules, BirthDatesAreDaysOfTheCalendar) {
    struct Case {
        const char *day, *month, *year;
        bool valid;
    } const cases[] = {
        {"12", "9", "2019", true},  {"31", "02", "2020", false}, {"29", "2", "2020", true},
        {"29", "2", "2019", false}, {"29", "2", "1900", false},  {"29", "2", "2000", true},
        {"31", "4", "2018", false}, {"0", "5", "2018", false},   {"5", "13", "2018", false},
        {"5", "5", "18", false},    {"5", "", "2018", false},    {"٥", "5", "2018", false},
        {"", "", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCalendarDate(c.day, c.month, c.year), c.valid)
            << c.day << "/" << c.month << "/" << c.year;
}
