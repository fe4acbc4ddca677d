// A birth-date entry of three number fields (day, month, year) that gives the chosen date as
// text, "day/month/year" with two-digit day and month.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ui/input_field.h"

namespace rubo {

// "7", "3", "2019" -> "07/03/2019"; an empty part stays empty ("//" when nothing was typed).
std::string FormatDate(const std::string& day, const std::string& month, const std::string& year);

// Whether the three parts name a day of the calendar (31/02 does not; 29/02 only in a leap
// year), the year from 1900 to 2100. Nothing typed at all also passes: the date is optional.
bool IsCalendarDate(const std::string& day, const std::string& month, const std::string& year);

class Date_Entry : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> dayInput, monthInput, yearInput;
    std::string FormattedDate() const;
    bool IsValid() const;
};

}  // namespace rubo
