#include "framework/MoneyText.h"

#include <cmath>

vokString moneyText(double amount)
{
    if (!std::isfinite(amount))
        amount = 0.0;
    vokString text;
    text.setDouble(amount, 2, -1, u'0');
    // A tiny negative amount rounds to "-0.00"; the sign goes with it.
    if (text.equals(u"-0.00"))
        text = u"0.00";
    return text;
}
