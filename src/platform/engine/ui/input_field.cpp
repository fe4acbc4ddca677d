/*
 * Holds the text of an input field and the single focus that all fields share. SetText and
 * SetTextWithoutNotify pass the whole new string through Filter before storing it and refreshing
 * the display, and typing and backspace reach the focused field through SetText. Losing focus by
 * submit, an outside press, disabling or another field's activation goes through
 * DeactivateInputField, which raises onEndEdit.
 */
#include "platform/engine/ui/input_field.h"

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/transform.h"

namespace engine {

namespace utf8 {

namespace {
bool IsContinuation(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a code point.
    return (c & 0xC0) == 0x80;
}
}  // namespace

size_t CodePointCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

std::string Prefix(const std::string& s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Cuts only where a new code point starts, so no character is split. For "aéb" and count 2
        // the cut falls at byte 3, after both bytes of "é".
        if (seen == count) return s.substr(0, i);
        ++seen;
    }
    return s;
}

std::string DropLast(const std::string& s) {
    if (s.empty()) return s;
    size_t i = s.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
    // Removes one code point, so a combining mark goes before the letter that carries it.
    return s.substr(0, i);
}

}  // namespace utf8

namespace {
Ref<InputField>& Focus() {
    static Ref<InputField> focus;
    return focus;
}
}  // namespace

std::string InputField::Filter(const std::string& candidate) const {
    std::string out;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            for (char c : candidate)
                if (c != '\n' && c != '\r') out += c;
            break;
        case ContentType::IntegerNumber:
            // A minus is kept only as the first accepted character: "--5" becomes "-5" and "5-"
            // becomes "5".
            for (char c : candidate)
                if ((c >= '0' && c <= '9') || (c == '-' && out.empty())) out += c;
            break;
        case ContentType::EmailAddress: {
            bool at = false;
            for (char c : candidate) {
                unsigned char u = static_cast<unsigned char>(c);
                if (u <= ' ' || u >= 0x7F) continue;  // ASCII only, no spaces
                if (c == '@') {
                    // Only the extra sign is dropped, and the text after it stays: "a@b@c" becomes
                    // "a@bc".
                    if (at) continue;
                    at = true;
                }
                out += c;
            }
            break;
        }
    }
    // The limit applies after filtering, so rejected characters use none of it. Zero or less means
    // no limit.
    if (characterLimit > 0 && utf8::CodePointCount(out) > static_cast<size_t>(characterLimit))
        out = utf8::Prefix(out, static_cast<size_t>(characterLimit));
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    text_ = Filter(t);
    UpdateDisplay();
}

void InputField::SetText(const std::string& t) {
    std::string filtered = Filter(t);
    // Compares the filtered text, so a refused key or one typed past the limit raises no event.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    UpdateDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::Append(const std::string& typed) {
    SetText(text_ + typed);
}

std::string InputField::displayText() const {
    if (contentType != ContentType::Password) return text_;
    std::string masked;
    for (size_t i = 0, n = utf8::CodePointCount(text_); i < n; ++i) masked += asteriskChar;
    return masked;
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.get()) t->text = displayText();
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

bool InputField::isFocused() const {
    return Focus().get() == this;
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || isFocused()) return;
    // The previous field's onEndEdit runs before this field takes the focus.
    if (InputField* other = focused()) other->DeactivateInputField();
    Focus() = Ref<InputField>(this);
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Focus is cleared before the event, so listeners see the field as unfocused and a repeated
    // call from one of them does nothing.
    Focus().reset();
    onEndEdit.Invoke(text_);
}

InputField* InputField::focused() {
    InputField* f = Focus().get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

bool InputField::TypeIntoFocused(const std::string& text) {
    InputField* f = focused();
    if (!f || !f->IsInteractable()) return false;
    f->Append(text);
    return true;
}

bool InputField::BackspaceFocused() {
    InputField* f = focused();
    if (!f || !f->IsInteractable()) return false;
    f->SetText(utf8::DropLast(f->text_));
    return true;
}

bool InputField::SubmitFocused() {
    InputField* f = focused();
    if (!f) return false;
    f->DeactivateInputField();
    return true;
}

void InputField::NotifyPress(GameObject* pressed) {
    InputField* f = focused();
    if (!f) return;
    // A press on the field or on one of its descendants keeps the focus; a press elsewhere, or on
    // nothing, ends the edit.
    for (GameObject* g = pressed; g; g = g->parent())
        if (g == f->gameObject()) return;
    f->DeactivateInputField();
}

void InputField::Update() {
    if (!isFocused()) return;
    if (Input::GetKeyDown(KeyCode::Backspace)) BackspaceFocused();
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Refreshing each frame also picks up a content type or text component changed without a call
    // to SetText.
    UpdateDisplay();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Tests isFocused() because focused() returns null for an inactive field, which would lose the
    // end-edit event.
    if (isFocused()) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

}  // namespace engine
