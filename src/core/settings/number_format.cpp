/*
 * Renders a number the way a spreadsheet cell shows it under a number format code. FormatNumber
 * picks the section for the value's sign and tokenize splits that section into tokens. A section
 * holding any date or time part goes to dateText; any other goes to numberText, which reads a
 * NumberPattern and builds the digits with fixedText or scientificText around the literal text.
 * GeneralNumberText, built on decimalOf's 15 significant digits, is the fallback for empty or
 * General codes, fractions, out-of-range dates and non-finite input.
 */
#include "core/settings/number_format.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace travik::settings {

namespace {

// ---- general format ----

struct Decimal {
    bool negative = false;
    std::string digits; // significant digits, no trailing zeros
    int exponent = 0;   // of the first digit
};

// Reads the value back from printf's exponent form. With 15 significant digits, 12345 prints as
// 1.23450000000000e+04, which gives digits "12345" and exponent 4 once trailing zeros are cut. At
// least one digit is kept, so zero yields "0".
Decimal decimalOf(double value, int significant) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    Decimal d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits += *p;
    if (*p == 'e')
        d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// ---- format codes ----

enum class Kind {
    Literal,
    Digit,    // 0 # ?
    Point,    // .
    Comma,    // ,
    Percent,  // %
    Exponent, // E+ E-
    Date,     // y m d h s, elapsed [h] [m] [s], AM/PM, A/P
    Text,     // @
    General,  // the word General inside a code
};

struct Token {
    Kind kind;
    std::string text;
};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[at + i]) != lower(word[i]))
            return false;
    return true;
}

// Splits a code at ';' into sections, skipping semicolons inside quotes, after a backslash and
// inside brackets, so "\;" and "[$;]" do not split. An unclosed bracket runs to the end. At least
// one section is returned, empty for an empty code.
std::vector<std::string_view> sections(std::string_view code) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '\\')
            ++i;
        else if (!quoted && c == '[') {
            const std::size_t close = code.find(']', i);
            i = close == std::string_view::npos ? code.size() : close;
        } else if (!quoted && c == ';') {
            parts.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(code.substr(std::min(start, code.size())));
    return parts;
}

// Turns one section into tokens. Adjacent literal characters merge into one Literal token, so a
// unit such as "kg" after the number is a single token.
std::vector<Token> tokenize(std::string_view code) {
    std::vector<Token> tokens;
    auto literal = [&tokens](std::string text) {
        if (!tokens.empty() && tokens.back().kind == Kind::Literal)
            tokens.back().text += text;
        else
            tokens.push_back({Kind::Literal, std::move(text)});
    };
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        const char l = lower(c);
        // Quoted text is literal up to the next quote, or to the end when the quote is not closed.
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? code.size() : close;
            literal(std::string(code.substr(i + 1, end - i - 1)));
            i = end;
        } else if (c == '\\' && i + 1 < code.size()) {
            literal(std::string(1, code[++i]));
        } else if (c == '_' && i + 1 < code.size()) {
            ++i;
            literal(" ");
        } else if (c == '*' && i + 1 < code.size()) {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i);
            const std::size_t end = close == std::string_view::npos ? code.size() : close;
            const std::string_view inside = code.substr(i + 1, end - i - 1);
            // Brackets holding one repeated h, m or s become elapsed-time tokens named by the
            // lower-case letter, such as "[h]". [$text-xxx] adds the text before the '-' as a
            // literal. Any other bracket, such as a colour, adds nothing.
            if (!inside.empty() &&
                (lower(inside[0]) == 'h' || lower(inside[0]) == 'm' || lower(inside[0]) == 's') &&
                inside.find_first_not_of(inside[0]) == std::string_view::npos)
                tokens.push_back({Kind::Date, "[" + std::string(1, lower(inside[0])) + "]"});
            else if (!inside.empty() && inside[0] == '$')
                literal(std::string(inside.substr(1, inside.find('-') - 1)));
            i = end;
        } else if (c == '0' || c == '#' || c == '?') {
            tokens.push_back({Kind::Digit, std::string(1, c)});
        } else if (c == '.') {
            tokens.push_back({Kind::Point, "."});
        } else if (c == ',') {
            tokens.push_back({Kind::Comma, ","});
        } else if (c == '%') {
            tokens.push_back({Kind::Percent, "%"});
        } else if (l == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
            tokens.push_back({Kind::Exponent, std::string(1, code[++i])});
        } else if (startsWithNoCase(code, i, "am/pm")) {
            tokens.push_back({Kind::Date, "am/pm"});
            i += 4;
        } else if (startsWithNoCase(code, i, "a/p")) {
            tokens.push_back({Kind::Date, "a/p"});
            i += 2;
        } else if (startsWithNoCase(code, i, "general")) {
            tokens.push_back({Kind::General, ""});
            i += 6;
        } else if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') {
            std::size_t end = i;
            while (end < code.size() && lower(code[end]) == l)
                ++end;
            tokens.push_back({Kind::Date, std::string(end - i, l)});
            i = end - 1;
        } else if (c == '@') {
            tokens.push_back({Kind::Text, "@"});
        } else {
            literal(std::string(1, c));
        }
    }
    return tokens;
}

// These kinds place the number itself; Percent is not among them, so a % is printed where it
// stands.
bool isNumeric(Kind kind) {
    return kind == Kind::Digit || kind == Kind::Point || kind == Kind::Comma ||
           kind == Kind::Exponent || kind == Kind::General;
}

// Inserts a comma before each group of three digits counted from the right: "1234567" becomes
// "1,234,567".
std::string grouped(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

struct NumberPattern {
    int integerDigits = 0; // placeholders before the point
    int integerZeros = 0;  // of them '0': digits always shown
    int decimals = 0;      // placeholders after the point
    int decimalZeros = 0;  // of them '0'
    bool point = false;
    bool thousands = false;
    int scale = 0; // trailing commas: divide by 1000 each
    int percents = 0;
    bool exponent = false;
    bool exponentPlus = false;
    int exponentDigits = 0;
    bool general = false;
    bool fraction = false;
};

NumberPattern patternOf(const std::vector<Token>& tokens) {
    NumberPattern p;
    bool afterPoint = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case Kind::Digit:
            // A placeholder after E counts as an exponent digit, after the point as a decimal, and
            // otherwise as an integer digit; '0' placeholders are also counted as places always
            // shown.
            if (p.exponent)
                ++p.exponentDigits;
            else if (afterPoint) {
                ++p.decimals;
                p.decimalZeros += t.text == "0";
            } else {
                ++p.integerDigits;
                p.integerZeros += t.text == "0";
            }
            break;
        case Kind::Point:
            if (!p.exponent) {
                afterPoint = true;
                p.point = true;
            }
            break;
        case Kind::Comma: {
            std::size_t next = i + 1;
            while (next < tokens.size() && tokens[next].kind == Kind::Comma)
                ++next;
            // A comma between digit placeholders turns on grouping, as in "#,##0". Commas after
            // the last integer placeholder, with no digit after them, divide by 1000 each, so
            // "0,," scales by a million. Commas before any placeholder or after the point do
            // nothing.
            if (!afterPoint && next < tokens.size() && tokens[next].kind == Kind::Digit &&
                p.integerDigits > 0)
                p.thousands = true;
            else if (!afterPoint && p.integerDigits > 0)
                ++p.scale;
            break;
        }
        case Kind::Percent:
            ++p.percents;
            break;
        case Kind::Exponent:
            p.exponent = true;
            p.exponentPlus = t.text == "+";
            break;
        case Kind::General:
            p.general = true;
            break;
        case Kind::Literal:
            // A literal holding '/' with placeholders before it and a digit right after marks a
            // fraction such as "# ?/?"; fractions are not built and fall back to General text.
            if (t.text.find('/') != std::string::npos && p.integerDigits + p.decimals > 0 &&
                i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Digit)
                p.fraction = true;
            break;
        default:
            break;
        }
    }
    // More places than a double has digits show nothing more; the caps keep texts short.
    constexpr int kMostPlaces = 30;
    for (int* count :
         {&p.integerDigits, &p.integerZeros, &p.decimals, &p.decimalZeros, &p.exponentDigits})
        *count = std::min(*count, kMostPlaces);
    p.scale = std::min(p.scale, 4);
    p.percents = std::min(p.percents, 4);
    return p;
}

// The integer and fraction digits of a value rounded half away from zero at `decimals`, as
// a spreadsheet rounds: on the value's 15 significant digits, not on its binary fraction.
std::pair<std::string, std::string> roundedDigits(double v, int decimals) {
    if (v == 0)
        return {"0", std::string(std::size_t(decimals), '0')};
    Decimal d = decimalOf(v, 15);
    // keep is the number of significant digits that survive. For 0.6 with no decimals, the
    // exponent is -1 and keep is 0; the 6 rounds up into a new leading 1 with exponent 0, giving
    // "1". A keep below zero means the value is under half a unit of the last place, so it rounds
    // to zero.
    const long long keep = (long long)d.exponent + decimals + 1;
    if (keep < 0)
        return {"0", std::string(std::size_t(decimals), '0')};
    if (keep < (long long)d.digits.size()) {
        const bool up = d.digits[std::size_t(keep)] >= '5';
        d.digits.resize(std::size_t(keep));
        if (up) {
            std::size_t i = d.digits.size();
            // The carry turns trailing 9s into 0; if every digit was 9, a 1 goes in front and the
            // exponent rises. So 9.96 at one decimal has "99" rounded up to "100" with exponent 1,
            // which gives "10" and "0".
            while (i > 0 && d.digits[i - 1] == '9')
                d.digits[--i] = '0';
            if (i == 0) {
                d.digits.insert(d.digits.begin(), '1');
                ++d.exponent;
            } else {
                ++d.digits[i - 1];
            }
        }
        // The digits are empty only when keep was 0 and nothing rounded up, which is a zero.
        if (d.digits.empty())
            return {"0", std::string(std::size_t(decimals), '0')};
    }
    // Place the digits around the decimal point.
    std::string integer, fraction;
    // Walks the powers of ten from the highest integer place (at least the units) down to the last
    // decimal, filling with zeros where no digit is held: 0.5 at two decimals gives "0" and "50".
    for (long long power = std::max<long long>(d.exponent, 0); power >= -decimals; --power) {
        const long long index = d.exponent - power;
        const char digit =
            index >= 0 && index < (long long)d.digits.size() ? d.digits[std::size_t(index)] : '0';
        (power >= 0 ? integer : fraction) += digit;
    }
    return {integer, fraction};
}

// Digits with the pattern's decimals: at most `decimals`, trailing zeros cut down to `zeros`.
std::string fixedText(double v, int decimals, int zeros, bool point, int integerZeros,
                      bool thousands) {
    auto [integer, fraction] = roundedDigits(v, std::min(decimals, 30));
    // Trailing fraction zeros are cut down to the pattern's '0' count, and a lone integer 0 is
    // dropped when the pattern has no '0' before the point. So "#.##" shows 0.5 as ".5" and 2 as
    // "2.".
    while (int(fraction.size()) > zeros && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (integer == "0" && integerZeros == 0)
        integer.clear();
    while (int(integer.size()) < integerZeros)
        integer.insert(integer.begin(), '0');
    if (thousands)
        integer = grouped(integer);
    return integer + (point ? "." + fraction : "");
}

std::string scientificText(double v, const NumberPattern& p) {
    // The exponent is floored to a multiple of the integer placeholders, with zero taking exponent
    // 0 because log10 has no finite value there. Under "##0.0E+0", 12345 has exponent 4, which
    // floors to 3, giving mantissa 12.345 and the text "12.3E+3".
    const int step = std::max(1, p.integerDigits);
    int exponent = v == 0 ? 0 : int(std::floor(std::log10(v)));
    exponent = int(std::floor(double(exponent) / step)) * step;
    // In two steps, so that the power of ten of a tiny value does not underflow to 0.
    double mantissa =
        v == 0 ? 0 : v / std::pow(10.0, exponent / 2) / std::pow(10.0, exponent - exponent / 2);
    const double limit = std::pow(10.0, step);
    const double rounded =
        std::round(mantissa * std::pow(10.0, p.decimals)) / std::pow(10.0, p.decimals);
    // When rounding pushes the mantissa up to the step's limit, the exponent moves up one step
    // first. So 9.96 under "0.0E+0" prints as "1.0E+1" rather than "10.0E+0".
    if (rounded >= limit) {
        exponent += step;
        mantissa /= limit;
    }
    std::string text = fixedText(mantissa, p.decimals, p.decimalZeros, p.point,
                                 std::max(1, p.integerZeros), false);
    std::string digits = std::to_string(std::abs(exponent));
    while (int(digits.size()) < p.exponentDigits)
        digits.insert(digits.begin(), '0');
    text += 'E';
    if (exponent < 0)
        text += '-';
    else if (p.exponentPlus)
        text += '+';
    return text + digits;
}

std::string numberText(double value, const std::vector<Token>& tokens) {
    const NumberPattern p = patternOf(tokens);
    if (p.fraction)
        return GeneralNumberText(value);
    // Each % multiplies by 100 and each scaling comma divides by 1000; a result that overflows to
    // infinity is shown in General instead.
    const double v = value * std::pow(100.0, p.percents) / std::pow(1000.0, p.scale);
    if (!std::isfinite(v))
        return GeneralNumberText(value);
    std::string number;
    if (p.general)
        number = GeneralNumberText(v);
    else if (p.exponent)
        number = scientificText(v, p);
    else
        number = fixedText(v, p.decimals, p.decimalZeros, p.point, p.integerZeros, p.thousands);

    // Literals between the first and last numeric token are dropped, since the number text covers
    // that span; literals outside it and every % stay in place. For example, "(#,##0)" on 5 gives
    // "(5)".
    std::size_t first = tokens.size(), last = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (isNumeric(tokens[i].kind)) {
            first = std::min(first, i);
            last = i;
        }
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i == first)
            out += number;
        if (t.kind == Kind::Literal || t.kind == Kind::Percent) {
            if (i < first || i > last || t.kind == Kind::Percent)
                out += t.text;
        } else if (t.kind == Kind::Text) {
            // An @ inside a numeric section shows the value again in General form.
            out += GeneralNumberText(value);
        }
    }
    return out;
}

// ---- dates and times ----

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

struct CivilDate {
    long long year;
    int month;
    int day;
};

// Days since 1970-01-01 to a date of the proleptic Gregorian calendar.
CivilDate civilFromDays(long long z) {
    // Shifts the day count so that years start on 1 March, then splits it into 400-year eras of
    // 146097 days. From that it finds the year, the day of the year and the month within the era.
    // The (m <= 2) term moves January and February into the next civil year.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// Spreadsheet day numbers count 1900 as a leap year: day 60 is 29 February 1900.
CivilDate dateOfSerial(long long days) {
    // Serial 0 shows as 0 January 1900 and serial 60 as 29 February 1900. Serials after 60 step
    // back one day, so 61 is 1 March 1900.
    if (days == 0)
        return {1900, 1, 0};
    if (days == 60)
        return {1900, 2, 29};
    constexpr long long kDay1899_12_31 = -25568;
    return civilFromDays(kDay1899_12_31 + days - (days > 60 ? 1 : 0));
}

std::string padded(long long number, int width) {
    std::string text = std::to_string(number);
    while (int(text.size()) < width)
        text.insert(text.begin(), '0');
    return text;
}

std::string dateText(double value, const std::vector<Token>& tokens) {
    constexpr double kLastDay = 2958466; // 1 January 10000
    // Serials below 0, or from the first day of year 10000 on, have no date and print in General
    // form.
    if (value < 0 || value >= kLastDay)
        return GeneralNumberText(value);
    int fractionDigits = 0;
    bool twelveHour = false;
    // Placeholders after a point, at most 3, set how many fraction-of-second digits are shown and
    // so the rounding unit; any am/pm or a/p part switches the hours to 12-hour form.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Date && (tokens[i].text == "am/pm" || tokens[i].text == "a/p"))
            twelveHour = true;
        if (tokens[i].kind == Kind::Point)
            for (std::size_t j = i + 1; j < tokens.size() && tokens[j].kind == Kind::Digit; ++j)
                fractionDigits = std::min(3, fractionDigits + 1);
    }
    const double unitsPerDay = 86400.0 * std::pow(10.0, fractionDigits);
    // The value is rounded to whole units before it is split up. For example, 1.5 under "m/d/yyyy
    // h:mm" is 129600 seconds: day 1, 43200 seconds into it, shown as "1/1/1900 12:00".
    const long long units = std::llround(value * unitsPerDay);
    const long long unitsPerSecond = (long long)std::pow(10.0, fractionDigits);
    const long long totalSeconds = units / unitsPerSecond;
    const long long fraction = units % unitsPerSecond;
    const long long days = totalSeconds / 86400;
    const long long secondOfDay = totalSeconds % 86400;
    const int hour = int(secondOfDay / 3600);
    const int minute = int(secondOfDay / 60 % 60);
    const int second = int(secondOfDay % 60);
    const CivilDate date = dateOfSerial(days);
    // Serial 1 is a Sunday: (1 + 6) % 7 is 0, the index of "Sunday" in kDays.
    const int weekday = int((days + 6) % 7);

    // A month-looking part means minutes right after hours or right before seconds.
    auto isMinute = [&tokens](std::size_t at) {
        // An m or mm part means minutes when the nearest date part before it is an hour, or the
        // nearest one after it is a second. Otherwise it is a month, so "h:mm" shows minutes and
        // "m/d/yyyy" shows months.
        for (std::size_t i = at; i-- > 0;)
            if (tokens[i].kind == Kind::Date)
                return tokens[i].text[0] == 'h' || tokens[i].text == "[h]";
        for (std::size_t i = at + 1; i < tokens.size(); ++i)
            if (tokens[i].kind == Kind::Date)
                return tokens[i].text[0] == 's' || tokens[i].text == "[s]";
        return false;
    };

    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // A point followed by placeholders prints the fraction of a second, padded to the counted
        // digits, and the placeholders are consumed here.
        if (t.kind == Kind::Point && i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Digit) {
            out += '.' + padded(fraction, fractionDigits);
            while (i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Digit)
                ++i;
            continue;
        }
        if (t.kind != Kind::Date) {
            // Other tokens print their own text, except @, which prints nothing in a date.
            out += t.kind == Kind::Literal ? t.text : t.kind == Kind::Text ? "" : t.text;
            continue;
        }
        const std::string& part = t.text;
        const std::size_t n = part.size();
        // Elapsed parts count from serial 0 through whole days, so 1.5 gives 36 for [h] and 2160
        // for [m]. yy is the year's last two digits, and longer runs give the year padded to four.
        // mmm is a three-letter month, mmmm the full name, and five or more m's its first letter.
        // ddd and dddd name the weekday. In 12-hour form, hours 0 and 12 show as 12. Hour and
        // second runs longer than two pad only to two.
        if (part == "am/pm")
            out += hour < 12 ? "AM" : "PM";
        else if (part == "a/p")
            out += hour < 12 ? "A" : "P";
        else if (part == "[h]")
            out += std::to_string(totalSeconds / 3600);
        else if (part == "[m]")
            out += std::to_string(totalSeconds / 60);
        else if (part == "[s]")
            out += std::to_string(totalSeconds);
        else if (part[0] == 'y')
            out += n <= 2 ? padded(date.year % 100, 2) : padded(date.year, 4);
        else if (part[0] == 'm' && n <= 2 && isMinute(i))
            out += padded(minute, int(n));
        else if (part[0] == 'm')
            out += n <= 2   ? padded(date.month, int(n))
                   : n == 3 ? std::string(kMonths[std::size_t(date.month - 1)]).substr(0, 3)
                   : n == 4 ? std::string(kMonths[std::size_t(date.month - 1)])
                            : std::string(1, kMonths[std::size_t(date.month - 1)][0]);
        else if (part[0] == 'd')
            out += n <= 2   ? padded(date.day, int(n))
                   : n == 3 ? std::string(kDays[std::size_t(weekday)]).substr(0, 3)
                            : std::string(kDays[std::size_t(weekday)]);
        else if (part[0] == 'h')
            out += padded(twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour,
                          int(std::min<std::size_t>(n, 2)));
        else if (part[0] == 's')
            out += padded(second, int(std::min<std::size_t>(n, 2)));
    }
    return out;
}

} // namespace

// Shows up to 15 significant digits. Exponents of 15 and above, or below -4, switch to scientific
// form, so 1e20 gives "1E20" and 0.00001 gives "1E-5". Meanwhile 0.0001 stays "0.0001", and 1200
// keeps its place-value zeros as "1200".
std::string GeneralNumberText(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0";
    const Decimal d = decimalOf(value, 15);
    std::string out = d.negative ? "-" : "";
    if (d.exponent >= 15 || d.exponent < -4) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            out += "." + d.digits.substr(1);
        return out + "E" + std::to_string(d.exponent);
    }
    if (d.exponent < 0)
        return out + "0." + std::string(std::size_t(-d.exponent - 1), '0') + d.digits;
    const std::size_t integerDigits = std::size_t(d.exponent) + 1;
    if (d.digits.size() <= integerDigits)
        return out + d.digits + std::string(integerDigits - d.digits.size(), '0');
    return out + d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
}

std::string FormatNumber(double value, std::string_view formatCode) {
    // An empty code, or the bare word General in any case, goes straight to General text; so do
    // NaN and the infinities.
    if (formatCode.empty() ||
        (formatCode.size() == 7 && startsWithNoCase(formatCode, 0, "general")))
        return GeneralNumberText(value);
    if (!std::isfinite(value))
        return GeneralNumberText(value);
    const std::vector<std::string_view> parts = sections(formatCode);
    std::string_view section = parts[0];
    bool sign = value < 0;
    // With two or more sections, a negative value takes the second section without a minus sign,
    // as "(#,##0)" shows its own sign; with three, a zero takes the third. With one section, a
    // minus is put before the text of the absolute value.
    if (value < 0 && parts.size() >= 2) {
        section = parts[1];
        sign = false;
    } else if (value == 0 && parts.size() >= 3) {
        section = parts[2];
    }
    const std::vector<Token> tokens = tokenize(section);
    bool isDate = false;
    bool hasNumber = false;
    for (const Token& t : tokens) {
        isDate = isDate || t.kind == Kind::Date;
        hasNumber = hasNumber || isNumeric(t.kind);
    }
    if (isDate)
        return dateText(value, tokens);
    std::string text;
    // Without number placeholders, the section's own text stands alone, with @ showing the
    // absolute value. An empty section or a lone @ falls back to General with the value's own
    // sign.
    if (!hasNumber) {
        for (const Token& t : tokens)
            text += t.kind == Kind::Text ? GeneralNumberText(std::fabs(value))
                    : t.kind == Kind::Literal || t.kind == Kind::Percent ? t.text
                                                                         : "";
        if (tokens.empty() || (tokens.size() == 1 && tokens[0].kind == Kind::Text))
            return GeneralNumberText(value);
    } else {
        text = numberText(std::fabs(value), tokens);
    }
    return sign ? "-" + text : text;
}

std::string_view BuiltinNumberFormat(int id) {
    switch (id) {
    case 1:
        return "0";
    case 2:
        return "0.00";
    case 3:
        return "#,##0";
    case 4:
        return "#,##0.00";
    case 9:
        return "0%";
    case 10:
        return "0.00%";
    case 11:
        return "0.00E+00";
    case 12:
        return "# ?/?";
    case 13:
        return "# ?\?/??";
    case 14:
        return "m/d/yyyy";
    case 15:
        return "d-mmm-yy";
    case 16:
        return "d-mmm";
    case 17:
        return "mmm-yy";
    case 18:
        return "h:mm AM/PM";
    case 19:
        return "h:mm:ss AM/PM";
    case 20:
        return "h:mm";
    case 21:
        return "h:mm:ss";
    case 22:
        return "m/d/yyyy h:mm";
    case 37:
        return "#,##0 ;(#,##0)";
    case 38:
        return "#,##0 ;[Red](#,##0)";
    case 39:
        return "#,##0.00;(#,##0.00)";
    case 40:
        return "#,##0.00;[Red](#,##0.00)";
    case 45:
        return "mm:ss";
    case 46:
        return "[h]:mm:ss";
    case 47:
        return "mm:ss.0";
    case 48:
        return "##0.0E+0";
    case 49:
        return "@";
    default:
        return "";
    }
}

} // namespace travik::settings
