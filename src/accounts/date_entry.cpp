/*
 * Joins the typed day, month and year into one slash-separated text; nothing checks that the parts
 * are numbers or a real date, so "45" passes through as typed.
 */
#include "accounts/date_entry.h"

namespace rubo {

namespace {
std::string TwoDigits(const std::string& part) {
    return part.size() == 1 ? "0" + part : part;
}
std::string TextOf(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : "";
}
}  // namespace

std::string FormatDate(const std::string& day, const std::string& month, const std::string& year) {
    return TwoDigits(day) + "/" + TwoDigits(month) + "/" + year;
}

std::string Date_Entry::FormattedDate() const {
    return FormatDate(TextOf(dayInput), TextOf(monthInput), TextOf(yearInput));
}

}  // namespace rubo
