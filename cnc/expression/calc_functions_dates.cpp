// Date and time functions of the calculator.
#include "cnc/expression/calc_functions.h"
#include "cnc/expression/calcul.h"
#include "cnc/expression/date_text.h"

// Any other date is split into year and month, and the month's length is taken from the calendar.
int LastDayOfMonth(rt::DateTime date) {
    if (date == rt::min_date) return 0;
    const rt::CalendarDate d = rt::decode_date(date);
    return rt::days_in_month(d.year, d.month);
}

// Dispatches on the node's code: lastday reads an integer, the stamp formatters read a number, and
// every other code parses its argument text as a date stamp first.
CalcValue TCalcul::EvaluateDateFunction(const TCalc_Tree* node) {
    const int code = node->num;
    // The argument is read as an integer, so a stamp's fraction, its time of day, is dropped
    // before the month is looked up.
    if (code == cc_lastday) return CalcValue::of_number(LastDayOfMonth(static_cast<double>(IntegerOf(node->l))));
    if (code == cc_stamptodatestr || code == cc_stamptotimestr || code == cc_stamptostr) {
        const double stamp = NumberOf(node->l);
        if (fErr) return {};
        if (code == cc_stamptodatestr) return CalcValue::of_text(StampToDateStr(stamp));
        if (code == cc_stamptotimestr) return CalcValue::of_text(StampToTimeStr(stamp));
        return CalcValue::of_text(StampToStr(stamp));
    }
    const std::string text = TextOf(node->l);
    if (fErr) return {};
    // The stamp is parsed once and shared by every code below.
    const rt::DateTime stamp = StrToStamp(text);
    if (code == cc_strtostamp) return CalcValue::of_number(stamp);
    if (code == cc_weekday) return CalcValue::of_number(rt::day_of_week(stamp));
    const rt::DateTimeParts parts = rt::decode_date_time(stamp);
    switch (code) {
    case cc_month: return CalcValue::of_number(parts.date.month);
    case cc_year: return CalcValue::of_number(parts.date.year);
    case cc_day: return CalcValue::of_number(parts.date.day);
    case cc_hour: return CalcValue::of_number(parts.time.hour);
    case cc_minute: return CalcValue::of_number(parts.time.minute);
    // Serves cc_sec and any code not matched above.
    default: return CalcValue::of_number(parts.time.second);
    }
}
