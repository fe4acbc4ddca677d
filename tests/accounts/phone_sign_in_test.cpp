// Phone sign-in, the country lookup and the wizard's pages in the real sign-in scene.
#include <gtest/gtest.h>

#include "accounts/dropdown_country_phone_holder_handler.h"
#include "accounts/phone_authentication.h"
#include "accounts/sign_in_rules.h"
#include "accounts/user_ip_info.h"
#include "platform/engine/assets/image_codec.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/kits/http_test_server.h"
#include "platform/kits/web_request.h"
#include "profile/user_profile_avatar_manager.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "shell/ui_handler_state.h"
#include "sign_in_fixture.h"
#include "support/scene_objects.h"

using namespace rubo;
using namespace engine;

namespace {

// Cases here call OpenScene themselves, so a test can first store an account or point the lookup
// at its own server. After that, helpers work through the scene by taps on named objects, while
// some tests call the wizard's methods or set its page number directly.
class PhoneSignInTest : public rubo_test::SignInSceneTest {
protected:
    Dropdown* Countries() {
        return At("SignInPage/CountryChoice/CountryDropdown")->GetComponent<Dropdown>();
    }
    // Each digit becomes the end of an object name: '2' taps "SignInPage/PhoneKeypad/Key2". Taps
    // add to what the field already holds, so entering "12" and later "3" gives "123". The
    // std::string around the literal is needed, since adding a char to a plain literal would move
    // the pointer instead.
    void EnterNumber(const std::string& digits) {
        for (char d : digits) Tap(std::string("SignInPage/PhoneKeypad/Key") + d);
    }
    // Page 1, the number typed on the keypad, the continue button, and the code sent.
    std::string RequestCode(const std::string& digits) {
        // Steps from the welcome page to page 1, so the helper works only while page 0 is open.
        wizard->NextBtn();
        EnterNumber(digits);
        Tap("SignInPage/ContinueBtn");
        // The text is looked up under the full number: "22333444" is sought as "+21622333444".
        // That holds only while the default dial code is chosen.
        auto code = CodeSentTo("+216" + digits);
        EXPECT_TRUE(code) << "no code texted to +216" << digits;
        // The parent types the code once the provider holds the verification id.
        EXPECT_TRUE(FramesUntil(
            [&] { return !Find<Phone_Authentication>()->phoneAuthVerificationId.empty(); }));
        EXPECT_TRUE(At("SignInPage/PhoneVerificationPage")->activeInHierarchy());
        // The helper returns a value, so it cannot use ASSERT, which needs a void function. A
        // missing code has already failed the test above and comes back as an empty string.
        return code.value_or("");
    }
    // Like the phone keypad, this adds to the field, then presses verify at once. To try a second
    // code, the caller has to empty recivedCodeInput first.
    void TypeCode(const std::string& code) {
        for (char d : code)
            Tap(std::string("SignInPage/PhoneVerificationPage/Card/CodeKeypad/Key") + d);
        Tap("SignInPage/PhoneVerificationPage/Card/VerifyBtn");
    }
};

// A refused number leaves accountID empty and its digits in the field. The single "3" typed
// afterwards therefore makes "123", the shortest number this test sees accepted, and the id
// becomes "+216123".
TEST_F(PhoneSignInTest, TwoDigitsAreRefusedAndThreeStartTheCheckWithTheDialCode) {
    OpenScene();
    wizard->NextBtn();
    EnterNumber("12");
    Tap("SignInPage/ContinueBtn");
    EXPECT_EQ(Message(), Authentication_UI_Interaction::kBadPhoneMessage);
    EXPECT_EQ(Account::GetInstance().accountID, "");
    EnterNumber("3");
    Tap("SignInPage/ContinueBtn");
    EXPECT_EQ(Account::GetInstance().accountID, "+216123");
    EXPECT_TRUE(alert->myAnim->GetBool("isLoading"));
    EXPECT_EQ(account->authenticationType, 3);
}

// Deleting from the empty field must change nothing, so that "45" is still entered whole and one
// more delete leaves "4".
TEST_F(PhoneSignInTest, KeypadDeleteRemovesTheLastDigitOnly) {
    OpenScene();
    wizard->NextBtn();
    Tap("SignInPage/PhoneKeypad/Delete");  // nothing to delete
    EnterNumber("45");
    Tap("SignInPage/PhoneKeypad/Delete");
    EXPECT_EQ(wizard->phoneChoiceNumberInput->text(), "4");
}

TEST_F(PhoneSignInTest, NewNumberWithTheRightCodeGoesOnToTheParentPage) {
    OpenScene();
    const std::string code = RequestCode("22333444");
    std::string wrong = code;
    // Changes only the first digit and keeps it a digit, because each character needs a key on the
    // keypad: a leading 4 becomes 5, and a leading 9 goes round to 0.
    wrong[0] = wrong[0] == '9' ? '0' : wrong[0] + 1;
    TypeCode(wrong);
    // The answer to a code comes some frames after the tap, so the warning is waited for. The
    // checks after it describe a refusal: the code page stays open and the wizard stays on page 1.
    ASSERT_TRUE(FramesUntil([&] { return Warning() == Phone_Authentication::kWrongCodeMessage; }));
    EXPECT_EQ(alert->warningTitleTxt->text, Phone_Authentication::kWrongCodeTitle);
    EXPECT_TRUE(At("SignInPage/PhoneVerificationPage")->activeInHierarchy());
    EXPECT_EQ(wizard->currentOpenedPage, 1);

    // Without this the right code would be added behind the wrong one and refused as well.
    wizard->recivedCodeInput->SetText("");
    TypeCode(code);
    ASSERT_TRUE(FramesUntil([&] { return wizard->currentOpenedPage == 2; }));
    EXPECT_TRUE(At("ParentPage")->activeInHierarchy());
    // activeSelf reads the page's own switch. The code page must be closed itself, not merely
    // hidden along with the sign-in page above it.
    EXPECT_FALSE(At("SignInPage/PhoneVerificationPage")->activeSelf());
    EXPECT_EQ(wizard->Get_Authentication_Type(), "Phone");
}

TEST_F(PhoneSignInTest, ExistingNumberFetchesTheAccountUnderTheFullNumber) {
    // Stored before the scene opens, and under the number with its dial code, the same id that the
    // sign-in builds from "+216" and the typed digits.
    StoreAccount("+21622333444", "يوسف");
    OpenScene();
    TypeCode(RequestCode("22333444"));
    // A known number takes the other branch: rather than moving to the parent's page, the stored
    // account is fetched, its id is saved in the preferences and the sign-in page closes.
    ASSERT_TRUE(FramesUntil([&] { return Message() == Account::kFetchedMessage; }));
    EXPECT_EQ(PlayerPrefs::GetString(Constants::ACCOUNT_ID), "+21622333444");
    EXPECT_EQ(Find<User_Profile_Avatar_Manager>()->usersFound(), 1);
    EXPECT_EQ(Account::GetInstance().user.name, "يوسف");
    EXPECT_FALSE(At("SignInPage")->activeSelf());
}

TEST_F(PhoneSignInTest, ClosingTheCodePageLeavesThePhonePageToFixTheNumber) {
    OpenScene();
    RequestCode("22333444");
    // Closing must hide the code page alone. Page 1 stays current and its object active, so the
    // parent can correct the number without starting over.
    Tap("SignInPage/PhoneVerificationPage/Card/CloseBtn");
    EXPECT_FALSE(At("SignInPage/PhoneVerificationPage")->activeSelf());
    EXPECT_EQ(wizard->currentOpenedPage, 1);
    EXPECT_TRUE(At("SignInPage")->activeSelf());
}

TEST_F(PhoneSignInTest, ResendIsUsableExactlyWhenTheCountdownShowsZero) {
    OpenScene();
    wizard->NextBtn();
    EnterNumber("22333444");
    // Called directly instead of through the continue button, so that the frames counted below
    // start here.
    wizard->VerifyPhoneNumber();
    Button* resend = wizard->resendTheCodeAgainBtnImg->GetComponent<Button>();
    EXPECT_FALSE(resend->interactable);
    EXPECT_EQ(wizard->timerBeforeSendingCodeTxt->text, "60");
    EXPECT_FLOAT_EQ(wizard->resendTheCodeAgainBtnImg->color.a, 0.5f);
    // The countdown runs from 60 to 0 in 60 * 60 = 3600 frames, 60 frames to a second. After 3599
    // a sixtieth of a second is left, which still shows as "1" with the button locked; the next
    // single frame has to change the text, the button and the fading together.
    driver.Frames(60 * 60 - 1);
    EXPECT_FALSE(resend->interactable);
    EXPECT_EQ(wizard->timerBeforeSendingCodeTxt->text, "1");
    driver.Frame();
    EXPECT_TRUE(resend->interactable);
    EXPECT_EQ(wizard->timerBeforeSendingCodeTxt->text, "0");
    EXPECT_FLOAT_EQ(wizard->resendTheCodeAgainBtnImg->color.a, 1.0f);
}

TEST_F(PhoneSignInTest, WizardChecksNamesAndKeepsTheWelcomePageWhenSteppingBack) {
    OpenScene();
    // Stepping back from page 0 must not take the page number below zero.
    wizard->PreviousBtn();
    EXPECT_EQ(wizard->currentOpenedPage, 0);
    EXPECT_TRUE(At("WelcomePage")->activeSelf());

    // Setting the number skips the phone check, so the next step lands on page 2 with no code
    // needed.
    wizard->currentOpenedPage = 1;
    wizard->NextBtn();  // the parent's page
    wizard->NextBtn();  // the child's page, without a parent name
    EXPECT_EQ(wizard->currentOpenedPage, 2);
    EXPECT_EQ(Message(), Authentication_UI_Interaction::kEnterYourNameMessage);
    Type("ParentPage/ParentNameInput", "أمينة");
    // The first call now passes with a parent name and reaches page 3; the second is stopped there
    // by the empty child name. A refused step leaves the page number as it was.
    wizard->NextBtn();
    wizard->NextBtn();  // without a child name
    EXPECT_EQ(wizard->currentOpenedPage, 3);
    EXPECT_EQ(Message(), Authentication_UI_Interaction::kEnterChildNameMessage);
    Type("ChildPage/NameInput", "سارة");
    Type("ChildPage/KidsBirthDate/Day", "31");
    Type("ChildPage/KidsBirthDate/Month", "2");
    Type("ChildPage/KidsBirthDate/Year", "2020");
    wizard->NextBtn();  // a day that February does not have
    EXPECT_EQ(wizard->currentOpenedPage, 3);
    EXPECT_EQ(Message(), Authentication_UI_Interaction::kWrongDateMessage);
    // Only the day changes, so the date becomes 29 February 2020. 2020 divides by 4 and not by
    // 100, which makes it a leap year, and the same step now passes.
    Type("ChildPage/KidsBirthDate/Day", "29");
    wizard->NextBtn();
    EXPECT_EQ(wizard->currentOpenedPage, 4) << "29/02/2020 is a day";
    // Back to page 3, where the gender buttons are.
    wizard->PreviousBtn();

    // Female goes first because a new user starts as "male": tapping male first could not show
    // that a tap changes anything. Afterwards only the tick of the last choice may be on.
    Tap("ChildPage/FemaleBtn");
    EXPECT_EQ(Account::GetInstance().user.gender, "female");
    Tap("ChildPage/MaleBtn");
    EXPECT_EQ(Account::GetInstance().user.gender, "male");
    EXPECT_TRUE(At("ChildPage/MaleBtn/Tick")->activeSelf());
    EXPECT_FALSE(At("ChildPage/FemaleBtn/Tick")->activeSelf());
}

TEST_F(PhoneSignInTest, TheBackKeyStepsBackThroughThePagesBeforeAskingToLeave) {
    OpenScene();
    // Down and up each get a frame of their own, so every call counts as one full press and
    // repeated calls are separate presses.
    auto backKey = [&] {
        Input::QueueKey(KeyCode::Escape, true);
        driver.Frame();
        Input::QueueKey(KeyCode::Escape, false);
        driver.Frame();
    };
    // The question lies under the alert canvas and not among the sign-in pages, so it is found by
    // its full path. The test stops if it is missing, since it is dereferenced below.
    GameObject* ask = rubo_test::Obj("AlertCanvas/AlertPanel/ExitPanel");
    ASSERT_NE(ask, nullptr);
    wizard->currentOpenedPage = 1;
    wizard->NextBtn();  // the parent's page
    Type("ParentPage/ParentNameInput", "أمينة");
    wizard->NextBtn();  // the child's page
    ASSERT_EQ(wizard->currentOpenedPage, 3);
    backKey();
    EXPECT_EQ(wizard->currentOpenedPage, 2);
    EXPECT_TRUE(At("ParentPage")->activeSelf());
    EXPECT_FALSE(ask->activeInHierarchy()) << "a page back, not the question";
    // Two more presses go from page 2 to 1 and from 1 to 0. Only the press made on page 0 may
    // bring up the question.
    backKey();
    backKey();
    EXPECT_EQ(wizard->currentOpenedPage, 0);
    EXPECT_FALSE(ask->activeInHierarchy());
    backKey();
    EXPECT_TRUE(ask->activeInHierarchy()) << "from the welcome page it asks to leave";
}

TEST_F(PhoneSignInTest, PrivacyButtonOpensThePrivacyPanel) {
    OpenScene();
    Tap("WelcomePage/PrivacyBtn");
    EXPECT_TRUE(alert->privacyPanel->activeSelf());
}

// --- the country lookup ---

class CountryLookupTest : public PhoneSignInTest {
protected:
    // The three routes form a chain: the address from the first is part of the second's path, and
    // the country code from the second, in lower case, names the flag file ("FR" asks for fr.png).
    // Call this before the lookup component exists, because it also sets the service URLs.
    void Serve(rubo_test::HttpTestServer::Route ip, rubo_test::HttpTestServer::Route geo,
               rubo_test::HttpTestServer::Route flag) {
        server.Add("/ip", ip);
        server.Add("/geo/203.0.113.7/json/", geo);
        server.Add("/flags/w320/fr.png", flag);
        kits::WebServices().ipEchoUrl = server.Url("/ip");
        kits::WebServices().geolocationUrl = server.Url("/geo");
        kits::WebServices().flagUrl = server.Url("/flags");
    }
    // A real encoded picture of 8 by 4 pixels; the width of 8 is what a later test recognises the
    // decoded flag by.
    static std::string FlagPng() {
        auto texture = std::make_shared<Texture2D>(8, 4);
        Bytes png = EncodeToPNG(*texture);
        return std::string(png.begin(), png.end());
    }
    static inline const std::string kFrance =
        R"({"country_name":"France","country_code":"FR","country_calling_code":"+33"})";
    User_IP_Info* Lookup() { return Find<User_IP_Info>(); }
    // Waits for the end of the lookup whether it succeeded or failed, so callers still have to
    // check the result.
    bool LookupEnded() {
        return FramesUntil([&] { return !Lookup()->lookupRunning(); });
    }
    rubo_test::HttpTestServer server;
};

// Only the first step fails, while the other two routes would answer properly. The default must
// therefore survive a chain broken at its start: "+216" is the last entry, selected, with no
// picture.
TEST_F(CountryLookupTest, OfflineKeepsTunisiaWithoutAFlag) {
    Serve({500, "down"}, {200, kFrance}, {200, FlagPng()});
    OpenScene();
    ASSERT_TRUE(LookupEnded());
    wizard->NextBtn();
    Dropdown* d = Countries();
    EXPECT_EQ(d->options.back().text, DialCodeText("+216"));
    EXPECT_FALSE(d->options.back().image);
    EXPECT_EQ(d->value(), static_cast<int>(d->options.size()) - 1);
    EXPECT_TRUE(Lookup()->isWebRequestError);
    EXPECT_EQ(wizard->phoneDropDown->getPhoneCodeHandler(), "+216");
}

TEST_F(CountryLookupTest, ASlowLookupUpdatesTheAddedEntryAndASecondEntryAddsNothing) {
    // The address ends in a line break that the second route's path does not have, so the lookup
    // has to trim it before building the URL.
    Serve({200, "203.0.113.7\n", 2, 400}, {200, kFrance}, {200, FlagPng()});
    OpenScene();
    wizard->NextBtn();  // while the lookup still waits for the address
    Dropdown* d = Countries();
    // Counted after the first entry to the page, so it already includes the added country. The
    // late answer must rewrite that entry, and adding it again on the second visit would make the
    // size count + 1.
    const size_t count = d->options.size();
    EXPECT_EQ(d->options.back().text, DialCodeText("+216"));
    ASSERT_TRUE(LookupEnded());
    driver.Frame();
    EXPECT_EQ(d->options.back().text, DialCodeText("+33"));
    ASSERT_TRUE(d->options.back().image);
    EXPECT_EQ(d->options.back().image->texture()->width(), 8);
    EXPECT_EQ(wizard->phoneDropDown->getPhoneCodeHandler(), "+33");

    wizard->PreviousBtn();
    wizard->NextBtn();
    EXPECT_EQ(d->options.size(), count);
}

// The screen point at the centre of `g`.
Vector2 CentreOnScreen(const Graphic* g) {
    // The average of the four corners is the centre whatever order they come in: (0,0), (0,10),
    // (20,10) and (20,0) give (10,5).
    Vector2 c[4];
    g->GetScreenCorners(c);
    return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
}

TEST_F(CountryLookupTest, TheListScrollsToItsLastEntryAndDrawsTheLookedUpFlag) {
    Serve({200, "203.0.113.7"}, {200, kFrance}, {200, FlagPng()});
    OpenScene();
    ASSERT_TRUE(LookupEnded());
    wizard->NextBtn();
    driver.Frame();
    Dropdown* d = Countries();
    const int last = static_cast<int>(d->options.size()) - 1;
    ASSERT_EQ(d->value(), last);
    Image* flag = d->captionImage.get();
    EXPECT_TRUE(flag->sprite && flag->enabled());
    EXPECT_GT(flag->color.a, 0.99f) << "the looked-up flag is drawn, not transparent";

    // Moves the choice off the last entry; otherwise the final check on the value would pass
    // without the list being used at all.
    d->SetValue(0);
    const Vector2 onDropdown = CentreOnScreen(d->GetComponent<Image>());
    Input::QueuePointerDown(onDropdown);
    Input::QueuePointerUp(onDropdown);
    driver.Frames(2);
    ASSERT_TRUE(d->IsExpanded());
    // Looks the entry up by name on each call and so gives its present position, which changes as
    // the list scrolls.
    auto item = [&](int i) {
        return d->list()->transform()->Find("Item " + std::to_string(i))->GetComponent<Image>();
    };
    auto onScreen = [](Vector2 p) {
        return p.y > 0 && p.y < Screen::height() && p.x > 0 && p.x < Screen::width();
    };
    // Guards the test itself: were the last entry visible from the start, choosing it would prove
    // nothing about scrolling.
    EXPECT_FALSE(onScreen(CentreOnScreen(item(last)))) << "the whole list fits: nothing to scroll";
    // Drag the list up until its last entry is in view.
    for (int drags = 0; drags < 5 && !onScreen(CentreOnScreen(item(last))); ++drags) {
        const Vector2 from = CentreOnScreen(item(1));
        const Vector2 to = from + Vector2{0, Screen::height() * 0.3f};
        Input::QueuePointerDown(from);
        driver.Frame();
        // The pointer covers 0.3 of the screen height in six steps of 0.05, one per frame, so that
        // the list sees a drag and not a single jump.
        for (int i = 1; i <= 6; ++i) {
            Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / 6));
            driver.Frame();
        }
        Input::QueuePointerUp(to);
        // Gives the list time to come to rest before positions are read again.
        driver.Frames(30);
    }
    const Vector2 lastEntry = CentreOnScreen(item(last));
    ASSERT_TRUE(onScreen(lastEntry)) << lastEntry.x << "," << lastEntry.y;
    Input::QueuePointerDown(lastEntry);
    Input::QueuePointerUp(lastEntry);
    driver.Frames(2);
    EXPECT_EQ(d->value(), last);
    EXPECT_EQ(wizard->phoneDropDown->getPhoneCodeHandler(), "+33");
}

TEST_F(CountryLookupTest, MalformedAnswersKeepTheDefaultsAndAnOversizedFlagIsNotDecoded) {
    struct Case {
        std::string geo, flag, dialCode;
        bool flagShown;
    };
    // Row one breaks the country answer, so code and flag both keep their defaults. Rows two and
    // three keep "+33" but lose the flag, once for being 1024 bytes over the limit and once for
    // not being a picture. The last row is the control with good data.
    const Case cases[] = {
        {"<html>busy</html>", FlagPng(), "+216", false},
        {kFrance, std::string(User_IP_Info::kMaxFlagBytes + 1024, 'x'), "+33", false},
        {kFrance, "not a picture", "+33", false},
        {kFrance, FlagPng(), "+33", true},
    };
    for (const auto& c : cases) {
        Serve({200, "203.0.113.7"}, {200, c.geo}, {200, c.flag});
        // No scene is opened here. Each case gets its own component, created after Serve has set
        // the answers and destroyed at the end of the pass, so no result carries over.
        auto* info = GameObject::Create("Lookup")->AddComponent<User_IP_Info>();
        ASSERT_TRUE(FramesUntil([&] { return !info->lookupRunning(); })) << c.geo;
        EXPECT_EQ(info->Get_Country_Calling_Code(), c.dialCode) << c.geo;
        EXPECT_EQ(static_cast<bool>(info->Get_Country_Flag()), c.flagShown) << c.geo;
        Destroy(info->gameObject());
    }
}

}  // namespace

namespace {

TEST_F(PhoneSignInTest, TheMascotGreetsWhenItAppearsWithTheMusicOnOrOff) {
    OpenScene();
    // The greeting has to be played with the sound setting off as well as on.
    for (bool soundOn : {false, true}) {
        UIHandlerState::isSoundOn = soundOn;
        // Clears what the previous pass recorded, so the count of one means exactly one greeting
        // in this pass.
        AudioRecord::Clear();
        wizard->currentOpenedPage = 4;
        wizard->NextBtn();
        EXPECT_TRUE(At("Rubo")->activeSelf());
        EXPECT_EQ(AudioRecord::Of("rubo_greeting").size(), 1u) << soundOn;
    }
    // The setting is static and outlives the test, so it is put back on for those that follow.
    UIHandlerState::isSoundOn = true;
}

}  // namespace
