#include "Barcode.h"

#include <zint.h>

#include <memory>

namespace {

bool ModuleIsSet(const zint_symbol &symbol, int column)
{
    return (symbol.encoded_data[0][column >> 3] >> (column & 7)) & 1;
}

} // namespace

Barcode Barcode::Code128(const QString &text)
{
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol || text.isEmpty())
        return {};
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray data = text.toUtf8();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()))
        >= ZINT_ERROR)
        return {};
    Barcode code;
    code.modules = symbol->width;
    for (int column = 0; column < symbol->width;) {
        if (!ModuleIsSet(*symbol, column)) {
            ++column;
            continue;
        }
        Bar bar{column, 0};
        while (column < symbol->width && ModuleIsSet(*symbol, column)) {
            ++bar.width;
            ++column;
        }
        code.bars.append(bar);
    }
    return code;
}
