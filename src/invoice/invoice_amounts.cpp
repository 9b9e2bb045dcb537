#include "invoice/invoice_amounts.h"

#include "analysis/number_format.h"

#include <charconv>
#include <cmath>

namespace tallyline {

std::int64_t inHundredths(double value)
{
    // Read back from the shown text, so the number is the one the reader sees.
    std::string text = formatFixed(value, 2);
    text.erase(text.find('.'), 1);
    std::int64_t hundredths = 0;
    std::from_chars(text.data(), text.data() + text.size(), hundredths);
    return hundredths;
}

std::int64_t lineCents(std::int64_t hundredths, double rate)
{
    // A rate typed with up to four decimals makes an exact product with at most six, so
    // a nudge of 1e-7 towards the larger magnitude turns a half cent that the binary rate
    // stores a hair low (33.335 is 33.33499...) back into the half it is.
    const double cents = static_cast<double>(hundredths) * rate;
    return std::llround(cents + std::copysign(1e-7, cents));
}

std::string centsText(std::int64_t cents)
{
    return formatMoney(static_cast<double>(cents) / 100);
}

namespace {

std::string plainFixed(std::int64_t value, int decimals)
{
    const std::uint64_t magnitude
        = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    std::string fraction = std::to_string(magnitude % scale);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return (value < 0 ? "-" : "") + std::to_string(magnitude / scale) + "." + fraction;
}

} // namespace

std::string plainCentsText(std::int64_t cents)
{
    return plainFixed(cents, 2);
}

std::string plainUnitPriceText(std::int64_t tenThousandths)
{
    std::string text = plainFixed(tenThousandths, 4);
    for (int trailing = 0; trailing < 2 && text.back() == '0'; ++trailing)
        text.pop_back();
    return text;
}

std::string moneyText(std::int64_t cents, const std::string& currency)
{
    const std::string amount = cents < 0 ? "-" + centsText(-cents) : centsText(cents);
    return currency.empty() ? amount : currency + " " + amount;
}

} // namespace tallyline
