// A one-line text entry. A tap focuses it; typed text reaches the focused field through
// TypeIntoFocused (front ends and the automation driver call it), Backspace deletes, Return
// ends the edit, and a press anywhere else ends it too.
#pragma once

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, EmailAddress, Password };
    InputField() = default;
    InputField(const InputField& o)
        : Selectable(o),
          textComponent(o.textComponent),
          placeholder(o.placeholder),
          characterLimit(o.characterLimit),
          contentType(o.contentType),
          asteriskChar(o.asteriskChar),
          onValueChanged(o.onValueChanged),
          onEndEdit(o.onEndEdit),
          text_(o.text_) {}

    Ref<Text> textComponent;   // shows the text (masked for passwords)
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // in characters (code points); 0 = no limit
    ContentType contentType = ContentType::Standard;
    std::string asteriskChar = "*";
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Filtered by the content type and cut to the limit; listeners hear only real changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // The text as displayed (asterisks for a password).
    std::string displayText() const;

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Typing into whichever field has focus; false when none has.
    static bool TypeIntoFocused(const std::string& text);
    static bool BackspaceFocused();
    static bool SubmitFocused();
    static InputField* focused();
    // Ends the edit of the focused field unless `pressed` is inside it (the event system
    // calls this on every press).
    static void NotifyPress(GameObject* pressed);

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    std::string Filter(const std::string& candidate) const;
    void Append(const std::string& typed);
    void UpdateDisplay();
    std::string text_;
};

// UTF-8 helpers shared by text widgets.
namespace utf8 {
size_t CodePointCount(const std::string& s);
// The first `count` code points (never splits a multi-byte sequence).
std::string Prefix(const std::string& s, size_t count);
// Drops the last code point.
std::string DropLast(const std::string& s);
}  // namespace utf8

}  // namespace engine
