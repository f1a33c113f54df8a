#include "reports/vokBarcodeUPCA.h"

#include "framework/vokColor.h"
#include "framework/vokGraphics.h"
#include "framework/vokRect.h"

#include <array>
#include <string>

namespace {

constexpr int kModules = 95;
constexpr int kDataDigits = 11;

// The seven modules of each digit: the odd-parity left set; the right set is its complement.
constexpr std::array<const char*, 10> kLeftCodes {
    "0001101", "0011001", "0010011", "0111101", "0100011", "0110001", "0101111", "0111011", "0110111", "0001011"
};

std::string rightCode(int digit)
{
    std::string code = kLeftCodes[static_cast<std::size_t>(digit)];
    for (char& module : code)
        module = module == '1' ? '0' : '1';
    return code;
}

int digitValue(char16_t character) { return character >= u'0' && character <= u'9' ? character - u'0' : 0; }

// Start guard, d1-d6 left codes, centre guard, d7-d12 right codes, end guard.
std::string modulePattern(const vokString& digits)
{
    std::string pattern = "101";
    for (int i = 0; i < 6; ++i)
        pattern += kLeftCodes[static_cast<std::size_t>(digitValue(digits.charAt(i)))];
    pattern += "01010";
    for (int i = 6; i < 12; ++i)
        pattern += rightCode(digitValue(digits.charAt(i)));
    pattern += "101";
    return pattern;
}

// Fills every pixel of the area. The drawing layer's fills leave out a rectangle's last column
// and row, which would narrow each module by a pixel, split the bars of neighbouring modules and
// leave the buffer's edge unpainted.
void fillArea(vokDrawable& drawable, int x, int y, int width, int height, vokColor color)
{
    vokRect area(x, y, width + 1, height + 1);
    drawable.setBackgroundColor(color);
    drawable.fillRect(&area);
}

void drawDigit(vokDrawable& drawable, const vokString& digits, int index, int x, int top)
{
    vokRect box(x, top, 20, 20);
    drawable.drawText(digits.mid(index, 1), &box, 0, 1, 1);
}

}

vokBarcodeUPCA::vokBarcodeUPCA() = default;

vokBarcodeUPCA::~vokBarcodeUPCA() = default;

int vokBarcodeUPCA::setCode(const vokString& code)
{
    m_code = code;
    return 1;
}

void vokBarcodeUPCA::draw(vokDrawable* target, const vokRect& rect)
{
    vokBarcodeStyle style;
    drawUPCABarcode(style, target, m_code, rect);
}

int vokBarcodeUPCA::isValidCode(const vokString& code) { return 1; }

vokString upcCheckDigit(const vokString& digits)
{
    int even = 0;
    int odd = 0;
    for (int i = 0; i < digits.length(); ++i) {
        if (i % 2 == 0)
            even += digitValue(digits.charAt(i));
        else
            odd += digitValue(digits.charAt(i));
    }
    int check = (10 - (3 * even + odd) % 10) % 10;
    return vokString(static_cast<char>('0' + check));
}

vokString drawUPCABarcode(const vokBarcodeStyle& style, vokDrawable* target, vokString code, const vokRect& rect)
{
    code.trim();
    vokString digits = code;
    while (digits.length() < kDataDigits)
        digits = vokString(u"0") + digits;
    digits = digits.left(kDataDigits);
    bool numeric = code.toInt() > 0;
    for (int i = 0; numeric && i < kDataDigits; ++i)
        numeric = digits.isDigitAt(i);
    if (!numeric)
        return vokString(u"Code must be numeric for a UPCA barcode: ") + code;

    int width = rect.width + 1;
    int height = rect.height + 1;
    vokGraphics buffer;
    if (!target || !buffer.createBuffer(target, width, height))
        return vokString();
    fillArea(buffer, 0, 0, width, height, vokColor::white());
    buffer.setForegroundColor(vokColor::black());

    digits += upcCheckDigit(digits);
    std::string pattern = modulePattern(digits);

    buffer.setFont(style.face, style.size, style.bold, 0, 0);
    int digitWidth = buffer.getTextWidth(digits.mid(0, 1));
    int lineHeight = buffer.getTextHeight(digits.mid(0, 1));
    int margin = digitWidth + 2;
    int module = (width - 2 * margin) / kModules;
    if (module <= 0)
        module = 1;

    for (int i = 0; i < kModules; ++i)
        fillArea(buffer, margin + i * module, 0, module, height,
            pattern[static_cast<std::size_t>(i)] == '1' ? vokColor::black() : vokColor::white());
    // Bars end 8 pixels above the bottom; those of d2-d6 and d7-d11 end 12 pixels higher still,
    // leaving room for their digits, while the guards and d1 and d12 reach down between them.
    fillArea(buffer, 0, height - 8, width, 8, vokColor::white());
    fillArea(buffer, margin + 10 * module, height - 20, 36 * module, 20, vokColor::white());
    fillArea(buffer, margin + 49 * module, height - 20, 36 * module, 20, vokColor::white());

    if (style.showDigits) {
        int top = height - lineHeight;
        int pitch = (36 * module) / 5;
        drawDigit(buffer, digits, 0, 2, top);
        for (int k = 0; k < 5; ++k) {
            drawDigit(buffer, digits, 1 + k, margin + 10 * module + k * pitch, top);
            drawDigit(buffer, digits, 6 + k, margin + 49 * module + k * pitch, top);
        }
        drawDigit(buffer, digits, 11, margin + 95 * module, top);
    }

    // Drawing, as every drawing call (vokDrawable): a failure shows at the next paint, and in a
    // printout at its endDoc.
    (void)buffer.flushStretched(rect.x, rect.y, rect.width, rect.height, 0, 0, width, height);
    return vokString();
}
