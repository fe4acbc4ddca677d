/*
 * Builds the registration pages of the sign-in wizard, from the welcome page to the closing one.
 * Each builder creates a page under the given parent, binds its buttons to the wizard's methods
 * and returns the page. The parent and child pages also store their inputs, gender ticks and date
 * entries in the wizard's fields, which is how the typed data can be read later. Nothing is
 * checked or saved while building.
 */
#include "accounts/authentication_ui_interaction.h"
#include "accounts/date_entry.h"
#include "platform/engine/assets/assets.h"
#include "scenes/startup/auth_pages.h"
#include "scenes/startup/auth_widgets.h"
#include "shell/alert_panel.h"

namespace rubo::scenes::auth {

using namespace engine;

namespace {

using Wizard = Authentication_UI_Interaction;

// A person's picture button with a caption and a tick shown while it is chosen.
Image* GenderButton(ui::Parent parent, const std::string& name, const std::string& picture,
                    const std::string& caption, Vector2 pos, Wizard* w, void (Wizard::*pick)(bool),
                    bool isMale) {
    // The flag isMale decides two things: the value sent to pick on a press and whether the tick
    // is visible at first. A press does not move the tick by itself, so pick has to update both
    // ticks.
    Button* b = ui::MakeButton(parent, name, Assets::LoadSprite(picture), pos, {200, 200});
    b->onClick.AddPersistentListener(w, pick, isMale);
    Label(b->gameObject(), "Caption", caption, 44, {0, -140}, {260, 70});
    Image* tick =
        ui::MakeImage(b->gameObject(), "Tick", Assets::LoadSprite("tick"), {70, 70}, {80, 80});
    // The tick overlaps the button's upper right corner, and without this it would catch taps
    // meant for the button.
    tick->raycastTarget = false;
    tick->gameObject()->SetActive(isMale);  // "male" until a toggle is pressed
    return tick;
}

// The prefix keeps object names apart: the parent page gets "ParentMaleBtn", the child page
// "MaleBtn".
struct GenderChoice {
    const char* prefix;  // "Parent" or ""
    const char* malePicture;
    const char* maleCaption;
    const char* femalePicture;
    const char* femaleCaption;
};

// The male (right) and female (left) buttons of a gender choice.
void GenderRow(GameObject* page, const GenderChoice& c, float y, Wizard* w,
               void (Wizard::*pick)(bool), engine::Ref<Image>& maleTick,
               engine::Ref<Image>& femaleTick) {
    // A std::string is needed because two C strings cannot be joined with +.
    const std::string prefix = c.prefix;
    // The ticks are written straight into the caller's references, here fields of the wizard.
    maleTick = GenderButton(page, prefix + "MaleBtn", c.malePicture, c.maleCaption, {200, y}, w,
                            pick, true);
    femaleTick = GenderButton(page, prefix + "FemaleBtn", c.femalePicture, c.femaleCaption,
                              {-200, y}, w, pick, false);
}

// The three inputs and the Date_Entry that refers to them live under one row object, so a page
// needs to keep only the returned component.
Date_Entry* DateRow(ui::Parent parent, const std::string& name, float y) {
    GameObject* row = ui::MakeObject(parent, name, {0, y}, {840, 200});
    Label(row, "Caption", "تاريخ الميلاد", 44, {0, 60}, {800, 70});
    auto* date = row->AddComponent<Date_Entry>();
    // Day, month, year from right to left.
    date->dayInput = Field(row, "Day", "اليوم", {280, -40}, {240, 110});
    // Fields are 240 wide and 280 apart, leaving gaps of 40; the outer ones end at 400, inside the
    // row's half width of 420.
    date->monthInput = Field(row, "Month", "الشهر", {0, -40}, {240, 110});
    date->yearInput = Field(row, "Year", "السنة", {-280, -40}, {240, 110});
    // Has to follow the three assignments, as each pointer is used without a null check.
    for (InputField* f : {date->dayInput.get(), date->monthInput.get(), date->yearInput.get()}) {
        f->contentType = InputField::ContentType::IntegerNumber;
        LeftToRight(f);
    }
    // The limits bound the length, not the value: 45 still fits in the day field.
    date->dayInput->characterLimit = date->monthInput->characterLimit = 2;
    date->yearInput->characterLimit = 4;
    return date;
}

}  // namespace

// Has no navigation row; the start button calls NextBtn directly.
GameObject* BuildWelcomePage(ui::Parent parent, Wizard* w) {
    GameObject* page = MakePage(parent, "WelcomePage");
    ui::MakeImage(page, "Rubo", Assets::LoadSprite("rubo_happy"), {0, 380}, {420, 420})
        ->raycastTarget = false;
    Label(page, "Title", "مرحبا بك في روبو", 68, {0, 80}, {900, 120});
    Label(page, "Message",
          "تطبيق تعليمي للأطفال من 3 إلى 8 سنوات: حروف وكلمات وأرقام وقصص وألعاب. سجّل "
          "الدخول لنحفظ تقدّم طفلك.",
          44, {0, -140}, {880, 300});
    WideButton(page, "StartBtn", "ابدأ", {0, -420}, kGo)
        ->onClick.AddPersistentListener(w, &Wizard::NextBtn);
    // The clear background makes the button look like a plain text link.
    ui::MakeButton(page, "PrivacyBtn", "سياسة الخصوصية", {0, -600}, {560, 90}, Color::clear(), 40)
        ->onClick.AddPersistentListener(w, &Wizard::Privacy_Policy_Link_Redirect_Button);
    return page;
}

// Both gender buttons share ChangeParentGender and differ only in the bool bound to them.
GameObject* BuildParentPage(ui::Parent parent, Wizard* w) {
    GameObject* page = MakePage(parent, "ParentPage");
    Label(page, "Title", "معلومات الولي", 64, {0, 660}, {900, 110});
    w->parentNameInput = Field(page, "ParentNameInput", "اسمك", {0, 480});
    GenderRow(page, {"Parent", "person_father", "أب", "person_mother", "أم"}, 220, w,
              &Wizard::ChangeParentGender, w->parentMaleTickImg, w->parentFemaleTickImg);
    w->parentBirthDate = DateRow(page, "ParentBirthDate", -120);
    NavigationRow(page, w);
    return page;
}

// Uses its own callback, ticks and date entry, so choices made here stay separate from those on
// the parent page.
GameObject* BuildChildPage(ui::Parent parent, Wizard* w) {
    GameObject* page = MakePage(parent, "ChildPage");
    Label(page, "Title", "معلومات طفلك", 64, {0, 660}, {900, 110});
    w->nameInput = Field(page, "NameInput", "اسم الطفل", {0, 500});
    w->surnameInput = Field(page, "SurnameInput", "اللقب", {0, 360});
    GenderRow(page, {"", "person_boy", "ولد", "person_girl", "بنت"}, 120, w, &Wizard::ChangeGender,
              w->maleTickImg, w->femaleTickImg);
    w->kidsBirthDate = DateRow(page, "KidsBirthDate", -210);
    NavigationRow(page, w);
    return page;
}

// Only informs: no wizard field is filled, and the navigation row is its only control.
GameObject* BuildChildNextPage(ui::Parent parent, Wizard* w) {
    GameObject* page = MakePage(parent, "ChildNextPage");
    Label(page, "Title", "رحلة طفلك", 64, {0, 660}, {900, 110});
    ui::MakeImage(page, "Stars", Assets::LoadSprite("trophy"), {0, 330}, {360, 360})
        ->raycastTarget = false;
    Label(page, "Message",
          "سيتعلّم طفلك الحروف والكلمات والأرقام، ويفتح محطات الخريطة واحدة بعد أخرى، ويجمع "
          "النجوم والمفاتيح والجوائز.",
          46, {0, -80}, {880, 320});
    NavigationRow(page, w);
    return page;
}

GameObject* BuildMascotPage(ui::Parent parent, Wizard* w) {
    GameObject* page = MakePage(parent, "MascotPage");
    Label(page, "Title", "تعرّف على روبو", 64, {0, 660}, {900, 110});
    Label(page, "Message", "مرحبا! أنا روبو، سأرافق طفلك في كل مغامرة.", 48, {0, -300}, {880, 220});
    // Passes its own caption, "finish registration", where the other pages leave the default.
    NavigationRow(page, w, "إنهاء التسجيل");
    return page;
}

// Has no button or navigation row, so nothing built here leads away from it. The wizard parameter
// only keeps the signature in line with the other builders.
GameObject* BuildEndPage(ui::Parent parent, Wizard* w) {
    GameObject* page = MakePage(parent, "EndPage");
    (void)w;
    ui::MakeImage(page, "Rubo", Assets::LoadSprite("rubo_happy"), {0, 300}, {380, 380})
        ->raycastTarget = false;
    Label(page, "Title", "نحفظ حسابك...", 64, {0, 0}, {900, 120});
    Label(page, "Message", "لحظات ويظهر ملف طفلك، اضغط عليه لتبدأ اللعب.", 44, {0, -200},
          {880, 200});
    return page;
}

}  // namespace rubo::scenes::auth
