#include "platform/core/cp1252.h"

#include "platform/core/codepage.h"

namespace vz {

QByteArray toCp1252(QStringView text, bool *lossless)
{
    return CodePage::byNumber(1252)->encode(text, lossless);
}

QString fromCp1252(QByteArrayView bytes)
{
    return CodePage::byNumber(1252)->decode(bytes);
}

} // namespace vz
