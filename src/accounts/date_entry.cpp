#include "accounts/date_entry.h"

#include <optional>

namespace rubo {

namespace {
std::string TwoDigits(const std::string& part) {
    return part.size() == 1 ? "0" + part : part;
}
std::string TextOf(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : "";
}
// A whole number of at most four ASCII digits, or nothing.
std::optional<int> Number(const std::string& text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}
}  // namespace

std::string FormatDate(const std::string& day, const std::string& month, const std::string& year) {
    return TwoDigits(day) + "/" + TwoDigits(month) + "/" + year;
}

bool IsCalendarDate(const std::string& day, const std::string& month, const std::string& year) {
    if (day.empty() && month.empty() && year.empty()) return true;
    const auto d = Number(day), m = Number(month), y = Number(year);
    if (!d || !m || !y || *y < 1900 || *y > 2100 || *m < 1 || *m > 12) return false;
    const bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = kDays[*m - 1] + (*m == 2 && leap ? 1 : 0);
    return *d >= 1 && *d <= last;
}

std::string Date_Entry::FormattedDate() const {
    return FormatDate(TextOf(dayInput), TextOf(monthInput), TextOf(yearInput));
}

bool Date_Entry::IsValid() const {
    return IsCalendarDate(TextOf(dayInput), TextOf(monthInput), TextOf(yearInput));
}

}  // namespace rubo
