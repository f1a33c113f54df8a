#include "framework/MoneyText.h"

#include <cmath>

vokString moneyText(double amount)
{
    vokString text;
    setMoneyText(text, amount);
    return text;
}

vokString& setMoneyText(vokString& text, double amount)
{
    if (!std::isfinite(amount))
        amount = 0.0;
    text.setDouble(amount, 2, -1, u'0');
    // A tiny negative amount rounds to "-0.00"; the sign goes with it.
    if (text.compare(u"-0.00") == 0)
        text = u"0.00";
    return text;
}
