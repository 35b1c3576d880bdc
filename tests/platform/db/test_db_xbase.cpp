// The xBase codec: tables written byte for byte as the other programs write
// them, files written here, appends of several processes, damaged files.

#include "platform/db/xbase.h"
#include "tests/support/dbsession.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

using namespace vz::db;

namespace {

// ---- fixtures: the bytes as the other programs write them

struct Feld {
    // Copied into the descriptor without a length check, so keep it to ten characters; that leaves
    // the closing zero before the type at byte 11.
    const char *name;
    char type;
    // Stored in one byte of the descriptor, while the record length adds up the full number; above
    // 255 the two would disagree.
    int length;
    int decimals = 0;
    // The fixtures use 0x02 for a field that accepts null values and 0x05 for the hidden
    // _NullFlags column.
    quint8 flags = 0; // Visual FoxPro's field flags
};

// Overwrites two bytes in place, low byte first, so the array must already reach to at + 1. The
// header length 60000 (0xEA60) is stored as 60 EA.
void le16(QByteArray &b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
// Takes an unsigned value so that signed ones can be cast and keep their bits: -42 is stored as D6
// FF FF FF.
void le32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}
// High byte first, as the FoxPro memo file wants it; the table itself uses le16 and le32 in every
// family.
void be32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * (3 - i))) & 0xFF);
}

// A table file: header (version, date 16.03.26, count, lengths, flags, code
// page mark), the field descriptors, 0x0D, for Visual FoxPro the 263 bytes of
// the database link, the records as given, the end mark.
QByteArray tabelle(quint8 version, quint8 mark, const QList<Feld> &felder, const QList<QByteArray> &saetze,
                   quint8 tabellenFlags = 0)
{
    // These three version bytes switch the whole layout: the longer header, the year byte and the
    // field offsets in the descriptors.
    const bool vfp = version == 0x30 || version == 0x31 || version == 0x32;
    // Five fields give 32 + 160 + 1 = 193 bytes, or 456 with the 263 bytes of Visual FoxPro. Tests
    // that work out byte positions themselves repeat this sum.
    const int kopf = 32 + 32 * int(felder.size()) + 1 + (vfp ? 263 : 0);
    // Starts at 1 for the deletion mark that precedes the fields of a record.
    int satz = 1;
    for (const Feld &f : felder)
        satz += f.length;
    QByteArray b(kopf, '\0');
    b[0] = char(version);
    // The year 2026 is stored as its last two digits for Visual FoxPro and as years since 1900 for
    // the others.
    b[1] = char(vfp ? 26 : 126);
    b[2] = 3;
    b[3] = 16;
    // Deleted records count as well, since deletion only changes the mark at the start of a
    // record.
    le32(b, 4, quint32(saetze.size()));
    le16(b, 8, kopf);
    le16(b, 10, satz);
    b[28] = char(tabellenFlags);
    b[29] = char(mark);
    int offset = 1;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        const int at = 32 + 32 * int(i);
        const QByteArray name(felder[i].name);
        for (qsizetype k = 0; k < name.size(); ++k)
            b[at + int(k)] = name[k];
        b[at + 11] = felder[i].type;
        // Offsets count from the start of the record, so the first field lies at 1, behind the
        // deletion mark.
        if (vfp)
            le32(b, at + 12, quint32(offset));
        b[at + 16] = char(felder[i].length);
        b[at + 17] = char(felder[i].decimals);
        b[at + 18] = char(felder[i].flags);
        offset += felder[i].length;
    }
    // Ends the list of descriptors. In a Visual FoxPro header the 263 bytes after it stay zero.
    b[32 + 32 * int(felder.size())] = 0x0D;
    for (const QByteArray &s : saetze) {
        // Catches a mistake in a fixture here: a record of the wrong length would shift all the
        // records behind it and show up as a puzzling read error.
        EXPECT_EQ(s.size(), satz) << s.toStdString();
        b.append(s);
    }
    b.append('\x1A');
    return b;
}

// A dBASE III memo file: next free block, version 3, then each memo in blocks
// of 512 bytes, ended by two end marks.
QByteArray dbt3(const QList<QByteArray> &memos)
{
    // The head fills block 0, so the first memo is block 1, the number zeiger has to carry.
    QByteArray b(512, '\0');
    b[16] = 0x03;
    for (const QByteArray &m : memos) {
        QByteArray block = m + "\x1A\x1A";
        // Rounds up to whole blocks, the two end marks included: a memo of 510 bytes fills one
        // block exactly, one of 511 takes two.
        block.resize((block.size() + 511) / 512 * 512, '\0');
        b.append(block);
    }
    // Two short memos make 1536 bytes with the head, so the next free block is 3.
    le32(b, 0, quint32(b.size() / 512));
    return b;
}

// A dBASE IV memo file: next free block, the table's name, block length
// 512; each memo in a block headed by FF FF 08 00 and its length with these
// eight bytes.
QByteArray dbt4(const QList<QByteArray> &memos)
{
    QByteArray b(512, '\0');
    const QByteArray name("ZEITEN");
    for (qsizetype k = 0; k < name.size(); ++k)
        b[8 + int(k)] = name[k];
    le16(b, 20, 512);
    for (const QByteArray &m : memos) {
        // The length is given because the literal contains zeros; without it the array would end
        // before the first of them.
        QByteArray block("\xFF\xFF\x08\x00\0\0\0\0", 8);
        // The length covers its own eight head bytes: the memo "kurz" is stored with 12. In fpt
        // the length leaves them out.
        le32(block, 4, quint32(m.size() + 8));
        block.append(m);
        block.resize((block.size() + 511) / 512 * 512, '\0');
        b.append(block);
    }
    le32(b, 0, quint32(b.size() / 512));
    return b;
}

// A FoxPro memo file: next free block and block size 64, big-endian; each
// memo headed by its kind (1 text) and length.
QByteArray fpt(const QList<QByteArray> &memos)
{
    // The head takes 512 bytes, which is eight blocks of 64, so the first memo has block number 8.
    QByteArray b(512, '\0');
    b[6] = 0;
    b[7] = 64;
    for (const QByteArray &m : memos) {
        QByteArray block(8, '\0');
        be32(block, 0, 1);
        be32(block, 4, quint32(m.size()));
        block.append(m);
        // Head and text share the blocks: up to 56 bytes of text fit into one block of 64, and a
        // longer memo moves the block numbers of those after it.
        block.resize((block.size() + 63) / 64 * 64, '\0');
        b.append(block);
    }
    be32(b, 0, quint32(b.size() / 64));
    return b;
}

// Records a test failure and returns null when the file does not open, so callers must check the
// pointer before using it. Tests that expect a refusal call XbaseTable::open directly. Tables are
// opened read-only unless false is passed.
std::unique_ptr<XbaseTable> offen(const QString &path, bool lesen = true)
{
    XbaseOptions o;
    o.readOnly = lesen;
    auto t = XbaseTable::open(path, o);
    EXPECT_TRUE(t.ok()) << (t.ok() ? std::string() : t.error().text.toStdString());
    return t.ok() ? std::move(*t) : nullptr;
}

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Meant to be streamed behind an assertion, where it is evaluated only if that assertion fails.
std::string fehler(const Error &e) { return e.text.toStdString(); }

// The three records of every family's fixture: a name with an umlaut, a
// number, a date, a logical and a memo; the second record deleted.
struct Familie {
    const char *name;
    quint8 version;
    const char *memoEndung;
    // Must build the format that version and memoEndung stand for, as the codec is given the table
    // and its memo file together.
    QByteArray (*memo)(const QList<QByteArray> &);
    int memoLaenge; // of the memo pointer
};

// A length of 4 gives a binary number, any other length ten places of right-aligned digits. Block
// 0 means no memo and is written as four zero bytes or ten blanks.
QByteArray zeiger(int block, int laenge)
{
    if (laenge == 4) {
        QByteArray b(4, '\0');
        le32(b, 0, quint32(block));
        return b;
    }
    return block == 0 ? QByteArray(10, ' ') : QByteArray::number(block).rightJustified(10, ' ');
}

} // namespace

// ---- reading what the other programs write

TEST(XbaseLesen, JedeFamilieMitMemoUndGeloeschtenSaetzen)
{
    const Familie familien[] = {
        {"dBASE III", 0x83, ".dbt", &dbt3, 10},
        {"dBASE IV", 0x8B, ".dbt", &dbt4, 10},
        {"FoxPro 2", 0xF5, ".fpt", &fpt, 10},
        {"Visual FoxPro", 0x30, ".fpt", &fpt, 4},
    };
    for (const Familie &fam : familien) {
        SCOPED_TRACE(fam.name);
        vz::test::TempDir dir;
        const QList<Feld> felder = {{"NAME", 'C', 10}, {"BETRAG", 'N', 8, 2}, {"TAG", 'D', 8}, {"AKTIV", 'L', 1},
                                    {"NOTIZ", 'M', fam.memoLaenge}};
        // block numbers: FoxPro counts 64-byte blocks after the 512-byte head
        const int erster = fam.memoLaenge == 4 || fam.version == 0xF5 ? 8 : 1;
        // Holds because the first memo fits into one block in each format: its 31 bytes need 33
        // with two end marks, or 39 with a head of eight.
        const int zweiter = fam.memoLaenge == 4 || fam.version == 0xF5 ? 9 : 2;
        const QByteArray m1 = QByteArray("Erste Zeile\r\nzweite Zeile mit ") + char(0xFC);
        // 0xFC is ü in Windows-1252, the code page that the mark 0x03 stands for. Six letters and
        // four blanks fill the ten bytes of NAME.
        const QByteArray satz1 = QByteArray(" ") + "M" + char(0xFC) + "ller    " + "   12.50" + "20260316" + "T"
                                 + zeiger(erster, fam.memoLaenge);
        const QByteArray satz2 = QByteArray("*") + "Schmidt   " + "   -3.00" + "20251231" + "F"
                                 + zeiger(zweiter, fam.memoLaenge);
        // The record of unset values: a number without its leading zero, a blank date, a logical
        // "?" and no memo.
        const QByteArray satz3 = QByteArray(" ") + "Ohne      " + "     .75" + "        " + "?"
                                 + zeiger(0, fam.memoLaenge);
        dir.write(QStringLiteral("zeiten.dbf"), tabelle(fam.version, 0x03, felder, {satz1, satz2, satz3}));
        // The memo file's name is in upper case while the table's is in lower case, so the codec
        // has to find it whatever the spelling, also on a file system that tells the two apart.
        dir.write(QStringLiteral("ZEITEN") + QString::fromLatin1(fam.memoEndung).toUpper(), fam.memo({m1, "kurz"}));

        auto t = offen(dir.file(QStringLiteral("zeiten.dbf")));
        ASSERT_TRUE(t);
        EXPECT_TRUE(QFileInfo(t->memoPath()).fileName().startsWith(QLatin1String("ZEITEN")));
        ASSERT_EQ(t->fields().size(), 5);
        EXPECT_EQ(t->fields()[1].def.type, FieldType::Numeric);
        EXPECT_EQ(t->fields()[1].def.width, 8);
        EXPECT_EQ(t->fields()[4].def.type, FieldType::Memo);
        ASSERT_EQ(t->recordCount(), 3);
        auto all = t->readAll();
        ASSERT_TRUE(all.ok()) << fehler(all.error());
        const auto &r = *all;
        // Texts come back at the full field width; trimming has to be asked for, as the scan test
        // does with trimTexts.
        EXPECT_EQ(r[0].values[0].toString(), QStringLiteral("Müller    "));
        EXPECT_DOUBLE_EQ(r[0].values[1].toDouble(), 12.5);
        EXPECT_EQ(r[0].values[2].toDate(), QDate(2026, 3, 16));
        EXPECT_TRUE(r[0].values[3].toBool());
        EXPECT_EQ(r[0].values[4].toString(), QStringLiteral("Erste Zeile\r\nzweite Zeile mit ü"));
        EXPECT_FALSE(r[0].deleted);
        EXPECT_TRUE(r[1].deleted);
        EXPECT_DOUBLE_EQ(r[1].values[1].toDouble(), -3.0);
        EXPECT_EQ(r[1].values[4].toString(), QStringLiteral("kurz"));
        EXPECT_DOUBLE_EQ(r[2].values[1].toDouble(), 0.75);
        // Unset values raise no error: a blank date reads as an invalid one, "?" as false and a
        // missing memo as an empty text.
        EXPECT_FALSE(r[2].values[2].toDate().isValid());
        EXPECT_FALSE(r[2].values[3].toBool());
        EXPECT_EQ(r[2].values[4].toString(), QString());
    }
}

TEST(XbaseLesen, VisualFoxProBinaereTypenNullwerteUndVarchar)
{
    vz::test::TempDir dir;
    // OPT accepts null values (bit 0), KURZ is a varchar (bit 1: its length
    // stands in the last byte), MITNULL a varchar that accepts null values
    // (bit 2 length, bit 3 null)
    const QList<Feld> felder = {{"NR", 'I', 4},         {"BETRAG", 'Y', 8},          {"ZEIT", 'T', 8},
                                {"WERT", 'B', 8, 2},    {"OPT", 'N', 5, 1, 0x02},    {"KURZ", 'V', 8},
                                {"MITNULL", 'V', 4, 0, 0x02}, {"_NullFlags", '0', 1, 0, 0x05}};
    // Lays the values out in the order of felder, which makes 1 + 4 + 8 + 8 + 8 + 5 + 8 + 4 + 1 =
    // 47 bytes. A field added above needs its bytes here too, or tabelle reports the length.
    const auto satz = [](qint32 nr, qint64 betrag, qint32 tag, qint32 ms, double wert, const QByteArray &opt,
                         const QByteArray &kurz, const QByteArray &mitnull, quint8 flags) {
        QByteArray s(" ");
        QByteArray b(4, '\0');
        le32(b, 0, quint32(nr));
        s.append(b);
        QByteArray y(8, '\0');
        // Currency is a 64-bit count of ten-thousandths, stored low half first, so -123456 stands
        // for -12.3456. The cast to unsigned comes before the shift so that the upper half carries
        // the sign bits unchanged.
        le32(y, 0, quint32(quint64(betrag) & 0xFFFFFFFF));
        le32(y, 4, quint32(quint64(betrag) >> 32));
        s.append(y);
        QByteArray t(8, '\0');
        // A date-time is a Julian day number followed by the milliseconds since midnight.
        le32(t, 0, quint32(tag));
        le32(t, 4, quint32(ms));
        s.append(t);
        QByteArray d(8, '\0');
        // Copies the host's own byte order, which matches the file on a little-endian machine.
        std::memcpy(d.data(), &wert, 8);
        s.append(d);
        s.append(opt);
        s.append(kurz);
        s.append(mitnull);
        s.append(char(flags));
        return s;
    };
    const qint32 jd = qint32(QDate(2026, 3, 16).toJulianDay());
    // Flags 0x02 set bit 1 alone, so only KURZ has a length byte, while 0x0D sets bits 0, 2 and 3,
    // which makes OPT and MITNULL null and leaves KURZ at its full eight bytes.
    dir.write(QStringLiteral("vfp.dbf"),
              tabelle(0x30, 0x03, felder,
                      {satz(-42, -123456, jd, (9 * 3600 + 5 * 60 + 30) * 1000 + 400, 2.25, " 12.5",
                            QByteArray("ab\0\0\0\0\0\x02", 8), QByteArray("wxyz", 4), 0x02),
                       satz(7, 1234500000, 0, 0, 0.0, "     ", QByteArray("achtzehn", 8), QByteArray(4, '\0'), 0x0D)}));
    auto t = offen(dir.file(QStringLiteral("vfp.dbf")));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->fields().size(), 7); // the null flags are no field of the program
    EXPECT_EQ(t->fields()[1].def.type, FieldType::Numeric);
    EXPECT_EQ(t->fields()[1].def.decimals, 4);
    auto r1 = t->read(1);
    ASSERT_TRUE(r1.ok()) << fehler(r1.error());
    EXPECT_EQ(r1->values[0].toInt(), -42);
    // Compared as text, so all four decimals have to arrive exactly; 123450.0000 below shows that
    // trailing zeros are kept.
    EXPECT_EQ(r1->values[1].toString(), QStringLiteral("-12.3456"));
    // The 400 milliseconds in the fixture do not come back; the value is given in whole seconds.
    EXPECT_EQ(r1->values[2].toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(9, 5, 30)));
    EXPECT_DOUBLE_EQ(r1->values[3].toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(r1->values[4].toDouble(), 12.5);
    EXPECT_FALSE(r1->values[4].isNull());
    EXPECT_EQ(r1->values[5].toString(), QStringLiteral("ab      ")); // bit 1: the length in the last byte
    EXPECT_EQ(r1->values[6].toString(), QStringLiteral("wxyz"));     // bit 2 clear: all four bytes
    auto r2 = t->read(2);
    ASSERT_TRUE(r2.ok());
    EXPECT_EQ(r2->values[1].toString(), QStringLiteral("123450.0000"));
    // Day 0 with 0 milliseconds is the empty date-time, not an early date.
    EXPECT_FALSE(r2->values[2].toDateTime().isValid());
    EXPECT_TRUE(r2->values[4].isNull()); // bit 0
    EXPECT_EQ(r2->values[5].toString(), QStringLiteral("achtzehn")); // bit 1 clear: all eight bytes
    EXPECT_TRUE(r2->values[6].isNull()); // bit 3
    // a varchar that accepts null values and is shorter: bit 2 set, bit 3 clear
    dir.write(QStringLiteral("vfp2.dbf"),
              tabelle(0x30, 0x03, felder,
                      {satz(1, 0, 0, 0, 0.0, "  1.0", QByteArray("ab\0\0\0\0\0\x02", 8), QByteArray("x\0\0\x01", 4),
                            0x06)}));
    auto t2 = offen(dir.file(QStringLiteral("vfp2.dbf")));
    ASSERT_TRUE(t2);
    auto v = t2->read(1);
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(v->values[5].toString(), QStringLiteral("ab      "));
    // Flags 0x06 set bits 1 and 2, so both varchars carry a length: the last byte of MITNULL says
    // 1, and the x is padded to the width of 4.
    EXPECT_EQ(v->values[6].toString(), QStringLiteral("x   "));
}

TEST(XbaseLesen, CodepagenDerKopfkennung)
{
    struct Fall {
        quint8 kennung;
        QByteArray name; // "Müßig" in the code page
        int codepage;
    };
    // Pages 437 and 850 have ü and ß at the same bytes, 0x81 and 0xE1, so the decoded text cannot
    // tell them apart; the check of codePage() does.
    const Fall faelle[] = {
        {0x03, QByteArray("M\xFC\xDFig", 5), 1252},
        {0x57, QByteArray("M\xFC\xDFig", 5), 1252},
        {0x01, QByteArray("M\x81\xE1ig", 5), 437},
        {0x02, QByteArray("M\x81\xE1ig", 5), 850},
        {0x00, QByteArray("M\xFC\xDFig", 5), 1252}, // no mark: the default
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.kennung);
        vz::test::TempDir dir;
        // The deletion mark, five letters and one blank make up the record of seven bytes.
        dir.write(QStringLiteral("cp.dbf"), tabelle(0x03, f.kennung, {{"NAME", 'C', 6}}, {" " + f.name + " "}));
        auto t = offen(dir.file(QStringLiteral("cp.dbf")));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->codePage(), f.codepage);
        auto r = t->read(1);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->values[0].toString(), QStringLiteral("Müßig "));
    }
    // a mark of a code page the codec does not read
    vz::test::TempDir dir;
    const QString path = dir.write(QStringLiteral("sjis.dbf"), tabelle(0x03, 0x13, {{"NAME", 'C', 6}}, {" abcdef"}));
    // Opened directly, since offen would count the expected refusal as a failure.
    auto t = XbaseTable::open(path);
    ASSERT_FALSE(t.ok());
    EXPECT_TRUE(t.error().text.contains(QLatin1String("unbekannte Codepage"))) << t.error().text.toStdString();
    EXPECT_TRUE(t.error().text.contains(QLatin1String("sjis.dbf")));
}

// ---- files written here

TEST(XbaseSchreiben, JedeFamilieLiestZurueckWasGeschriebenWurde)
{
    // A width of 0 is given for types whose length follows from the type. The last value says
    // whether the field accepts null values, as opt does further down.
    const QList<FieldDef> gemeinsam = {
        {QStringLiteral("name"), FieldType::Character, 12, 0, false},
        {QStringLiteral("betrag"), FieldType::Numeric, 8, 2, false},
        {QStringLiteral("tag"), FieldType::Date, 0, 0, false},
        {QStringLiteral("aktiv"), FieldType::Logical, 0, 0, false},
        {QStringLiteral("notiz"), FieldType::Memo, 0, 0, false},
    };
    const XbaseFamily familien[] = {XbaseFamily::DBase3, XbaseFamily::DBase4, XbaseFamily::FoxPro,
                                    XbaseFamily::VisualFoxPro};
    for (XbaseFamily fam : familien) {
        for (int cp : {1252, 850}) {
            // Packs both loop variables into one number: family 1 with code page 850 shows as
            // 10850.
            SCOPED_TRACE(int(fam) * 10000 + cp);
            vz::test::TempDir dir;
            QList<FieldDef> felder = gemeinsam;
            if (fam == XbaseFamily::VisualFoxPro) {
                // The extra fields come after the common ones, so the values 0 to 4 are the same
                // fields in each family.
                felder.append({QStringLiteral("nr"), FieldType::Integer, 0, 0, false});
                felder.append({QStringLiteral("wert"), FieldType::Double, 0, 3, false});
                felder.append({QStringLiteral("zeit"), FieldType::DateTime, 0, 0, false});
                felder.append({QStringLiteral("opt"), FieldType::Numeric, 6, 1, true});
                felder.append({QStringLiteral("daten"), FieldType::MemoBinary, 0, 0, false});
            }
            const QString path = dir.file(QStringLiteral("neu.dbf"));
            auto t = XbaseTable::create(path, felder, fam, cp);
            ASSERT_TRUE(t.ok()) << fehler(t.error());
            // Makes the memo 317 characters long, too much for a single block of 64 bytes.
            const QString lang(300, u'x');
            RowValues a{{QStringLiteral("name"), QStringLiteral("Größe")},
                        {QStringLiteral("betrag"), -0.5},
                        {QStringLiteral("tag"), QDate(2026, 2, 28)},
                        {QStringLiteral("aktiv"), true},
                        {QStringLiteral("notiz"), QStringLiteral("Zeile 1\r\nZeile ä ") + lang}};
            if (fam == XbaseFamily::VisualFoxPro) {
                a.insert(QStringLiteral("nr"), -7);
                a.insert(QStringLiteral("wert"), 1.125);
                a.insert(QStringLiteral("zeit"), QDateTime(QDate(2026, 3, 16), QTime(23, 59, 59)));
                // A null value that still has the type double; the field must accept null values
                // to store it.
                a.insert(QStringLiteral("opt"), QVariant(QMetaType::fromType<double>()));
                // Contains a zero byte and 0x1A, which ends a memo in the dBASE III format, so
                // these bytes survive only if the memo is read by its length.
                a.insert(QStringLiteral("daten"), QByteArray("\0\x01\x1A\xFF", 4));
            }
            auto n1 = (*t)->append(a);
            ASSERT_TRUE(n1.ok()) << fehler(n1.error());
            // Stored as deleted through the second argument. Only the name is given, so the
            // remaining fields take their empty values.
            auto n2 = (*t)->append({{QStringLiteral("name"), QStringLiteral("Zwei")}}, true);
            ASSERT_TRUE(n2.ok());
            EXPECT_EQ(*n2, 2);
            // Closes the table, so the bytes and the second opening below see what is left in the
            // file, not what a handle still holds.
            t->reset();

            const QByteArray datei = bytesOf(path);
            // the header as the other programs read it: count, lengths, mark
            EXPECT_EQ(quint8(datei[4]), 2);
            EXPECT_EQ(quint8(datei[29]), cp == 1252 ? 0x03 : 0x02);
            EXPECT_EQ(datei.back(), '\x1A');
            // The header length differs between the families, so it is taken from the file itself.
            const int kopf = quint8(datei[8]) | (quint8(datei[9]) << 8);
            // the first record: deletion mark, the text in the code page, the
            // number right-aligned without its leading 0, the date as digits
            const QByteArray erwartet = QByteArray(" ") + (cp == 1252 ? QByteArray("Gr\xF6\xDF" "e", 5)
                                                                       : QByteArray("Gr\x94\xE1" "e", 5))
                                        + "       " + "   -0.50" + "20260228" + "T";
            // The comparison stops before the memo pointer, whose form depends on the family.
            EXPECT_EQ(datei.mid(kopf, erwartet.size()), erwartet);
            // The first byte of the second record lies one header and one record length into the
            // file; it holds the deletion mark.
            EXPECT_EQ(datei.at(kopf + (quint8(datei[10]) | (quint8(datei[11]) << 8))), '*');

            auto r = XbaseTable::open(path);
            ASSERT_TRUE(r.ok()) << fehler(r.error());
            auto all = (*r)->readAll();
            ASSERT_TRUE(all.ok()) << fehler(all.error());
            ASSERT_EQ(all->size(), 2);
            const XbaseRecord &x = (*all)[0];
            EXPECT_EQ(x.values[0].toString(), QStringLiteral("Größe       "));
            EXPECT_DOUBLE_EQ(x.values[1].toDouble(), -0.5);
            EXPECT_EQ(x.values[2].toDate(), QDate(2026, 2, 28));
            EXPECT_TRUE(x.values[3].toBool());
            EXPECT_EQ(x.values[4].toString(), a.value(QStringLiteral("notiz")).toString());
            if (fam == XbaseFamily::VisualFoxPro) {
                EXPECT_EQ(x.values[5].toInt(), -7);
                EXPECT_DOUBLE_EQ(x.values[6].toDouble(), 1.125);
                EXPECT_EQ(x.values[7].toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(23, 59, 59)));
                EXPECT_TRUE(x.values[8].isNull());
                EXPECT_EQ(x.values[9].toByteArray(), QByteArray("\0\x01\x1A\xFF", 4));
            }
            EXPECT_TRUE((*all)[1].deleted);
            EXPECT_EQ((*all)[1].values[0].toString().trimmed(), QStringLiteral("Zwei"));
            EXPECT_EQ((*all)[1].values[4].toString(), QString());
        }
    }
}

TEST(XbaseSchreiben, EinGeschriebenerSatzBehaeltDieBytesUnbekannterFelder)
{
    vz::test::TempDir dir;
    // an outside table with a field of a type the codec does not know ('X')
    // and fields the system never names
    const QByteArray satz1 = QByteArray(" ") + "0000012" + QByteArray("\x01\x02\x03\x04", 4) + "  5.0" + "FREI  ";
    // The bytes of GEHEIM are no valid text, so a record that was decoded and encoded again would
    // hardly keep them.
    const QByteArray satz2 = QByteArray(" ") + "0000013" + QByteArray("\xFF\xFE\xFD\xFC", 4) + "  1.5" + "ANDERS";
    const QString path = dir.write(QStringLiteral("pers.dbf"),
                                   tabelle(0x03, 0x03, {{"NR", 'N', 7}, {"GEHEIM", 'X', 4}, {"TAANTG", 'N', 5, 1},
                                                        {"REST", 'C', 6}},
                                           {satz1, satz2}));
    const QByteArray vorher = bytesOf(path);
    auto t = offen(path, false);
    ASSERT_TRUE(t);
    // An unknown field keeps its place in the list, so the positions of the others still hold. Its
    // value reads without an error but is invalid.
    EXPECT_FALSE(t->fields()[1].known);
    auto v = t->value(1, 1);
    ASSERT_TRUE(v.ok());
    EXPECT_FALSE(v->isValid());
    VZ_EXPECT_OK(t->write(2, {{QStringLiteral("taantg"), 28.5}}));
    const QByteArray nachher = bytesOf(path);
    ASSERT_EQ(nachher.size(), vorher.size());
    const int kopf = 32 + 4 * 32 + 1;
    // A record has 1 + 7 + 4 + 5 + 6 = 23 bytes and the header 161, so TAANTG of record 2 starts
    // at byte 196.
    const int feld = kopf + 23 + 1 + 7 + 4; // record 2, after the mark, NR and GEHEIM
    // The comparison takes in the header too, so a write in place must not even change the date
    // stored there.
    for (qsizetype i = 0; i < vorher.size(); ++i) {
        if (i < feld || i >= feld + 5) {
            EXPECT_EQ(vorher[i], nachher[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(nachher.mid(feld, 5), QByteArray(" 28.5"));
    // the unknown field is not written, nor a value the field cannot hold
    const Status unbekannt = t->write(1, {{QStringLiteral("geheim"), QStringLiteral("x")}});
    EXPECT_FALSE(unbekannt.ok());
    // 123456.0 cannot fit five places, while NEU would fit its field. The whole set of values
    // therefore has to be checked before the first byte is written.
    const Status zuBreit = t->write(1, {{QStringLiteral("taantg"), 123456.0}, {QStringLiteral("rest"), QStringLiteral("NEU")}});
    EXPECT_FALSE(zuBreit.ok());
    EXPECT_EQ(bytesOf(path), nachher); // nothing of the refused write
}

TEST(XbaseSchreiben, EineTabelleMitEigenerIndexdateiBekommtKeinenSatz)
{
    const QByteArray satz = QByteArray(" ") + "     12";
    struct Fall {
        const char *name;
        quint8 flags;     // byte 28 of the header
        const char *index; // a file beside the table
        const char *genannt;
    };
    // In the first case no index file exists; the header flag alone counts, and the name is
    // derived from that of the table. The others put a file beside it, in differing upper and
    // lower case.
    const Fall faelle[] = {
        {"strukturell im Kopf", 0x01, nullptr, "ZETRANS.CDX"},
        {"cdx daneben", 0x00, "zetrans.cdx", "zetrans.cdx"},
        {"mdx daneben", 0x00, "ZETRANS.MDX", "ZETRANS.MDX"},
        {"ntx daneben", 0x00, "ZeTrans.ntx", "ZeTrans.ntx"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        vz::test::TempDir dir;
        const QString path = dir.write(QStringLiteral("ZETRANS.DBF"), tabelle(0x03, 0x03, {{"NR", 'N', 7}}, {satz}, f.flags));
        if (f.index)
            dir.write(QString::fromLatin1(f.index), "index");
        const QByteArray vorher = bytesOf(path);
        auto t = offen(path, false);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->ownIndexFile().endsWith(QLatin1String(f.genannt))) << t->ownIndexFile().toStdString();
        // An appended record would be missing from the other program's index, so it is refused
        // with a number of its own and the file stays as it was.
        auto n = t->append({{QStringLiteral("nr"), 13}});
        ASSERT_FALSE(n.ok());
        EXPECT_EQ(n.error().number, errc::OwnIndex);
        EXPECT_TRUE(n.error().text.contains(QLatin1String("ZETRANS.DBF"))) << fehler(n.error());
        EXPECT_TRUE(n.error().text.contains(QLatin1String(f.genannt))) << fehler(n.error());
        EXPECT_EQ(bytesOf(path), vorher);
        const vz::db::Status leer = t->empty();
        ASSERT_FALSE(leer.ok()) << "emptied, the outside index would name records that are gone";
        EXPECT_EQ(leer.error().number, errc::OwnIndex);
        EXPECT_EQ(bytesOf(path), vorher);
        // a record is still changed in place
        VZ_EXPECT_OK(t->write(1, {{QStringLiteral("nr"), 14}}));
    }
}

TEST(XbaseSchreiben, EineIndexdateiDieNachDemOeffnenEntstehtSperrtDasNaechsteAnhaengen)
{
    vz::test::TempDir dir;
    const QString path = dir.file(QStringLiteral("scan.dbf"));
    auto t = XbaseTable::create(path, {{QStringLiteral("stapel"), FieldType::Character, 10, 0, false}});
    ASSERT_TRUE(t.ok()) << fehler(t.error());
    // These appends go through first, so a check made once and remembered would let the fourth one
    // pass and be caught.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE((*t)->append({{QStringLiteral("stapel"), QString::number(i)}}).ok());
    // another program makes its index beside the open table: the next append sees it at once
    dir.write(QStringLiteral("SCAN.CDX"), "index");
    auto n = (*t)->append({{QStringLiteral("stapel"), QStringLiteral("x")}});
    ASSERT_FALSE(n.ok());
    EXPECT_EQ(n.error().number, errc::OwnIndex);
    // The refused append must not have raised the count.
    EXPECT_EQ((*t)->recordCount(), 3);
    QFile::remove(dir.file(QStringLiteral("SCAN.CDX")));
    EXPECT_TRUE((*t)->append({{QStringLiteral("stapel"), QStringLiteral("y")}}).ok()) << "gone again: appended";
}

TEST(XbaseLesen, ZahlenTexteLesenSichWieIhrTextAlsZahl)
{
    // the text each field holds, and the number text it reads as (xBase VAL)
    const std::pair<const char *, const char *> faelle[] = {
        {"          -1.50", "-1.5"},
        {"           1,25", "1.25"},
        {"             .5", "0.5"},
        {"            -.5", "-0.5"},
        {"-             3", "-3"},
        {"12abc          ", "12"},
        {"               ", "0"},
        {"-              ", "0"},
        {"999999999999999", "999999999999999"},
        {"            0.1", "0.1"},
        {"    1234567.891", "1234567.891"},
        {"             +7", "7"},
        {"0000000000012.5", "12.5"},
        {"          -0.00", "-0"},
        {"0.1234567890123", "0.1234567890123"},
        {"1.5.3          ", "1.5"},
        {"        -  42.5", "-42.5"},
    };
    vz::test::TempDir dir;
    QList<QByteArray> saetze;
    // Each text has the 15 characters of the field, so a record is 16 bytes long.
    for (const auto &[text, zahl] : faelle)
        saetze.append(QByteArray(" ") + text);
    dir.write(QStringLiteral("zahlen.dbf"), tabelle(0x03, 0x03, {{"WERT", 'N', 15, 4}}, saetze));
    auto t = offen(dir.file(QStringLiteral("zahlen.dbf")));
    ASSERT_TRUE(t);
    // The number ends where its text stops making sense: 12abc reads as 12 and 1.5.3 as 1.5. A
    // comma serves as decimal point, and blanks may stand between the sign and the digits.
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        SCOPED_TRACE(faelle[i].first);
        auto v = t->value(i + 1, 0);
        ASSERT_TRUE(v.ok()) << fehler(v.error());
        const double soll = QString::fromLatin1(faelle[i].second).toDouble();
        const double ist = v->toDouble();
        // Compares the bits because == takes 0 and -0 as equal: "-0.00" must give minus zero, a
        // lone minus sign plain zero.
        EXPECT_EQ(std::memcmp(&soll, &ist, sizeof soll), 0) << ist << " statt " << soll; // the very double, -0 too
    }
}

TEST(XbaseLesen, InBloeckenGelesenWieSatzFuerSatz)
{
    // records of some 220 bytes: several blocks of records a read
    vz::test::TempDir dir;
    const QList<Feld> felder = {{"NAME", 'C', 200}, {"BETRAG", 'N', 15, 4}, {"TAG", 'D', 8}};
    QList<QByteArray> saetze;
    for (int i = 1; i <= 700; ++i) {
        const QByteArray name = (QByteArray("Name ") + QByteArray::number(i) + char(0xE4)).leftJustified(200, ' ');
        // Steps of 1.25 are exact in binary, so the two decimals lose nothing: record 1 holds
        // -298.75.
        const QByteArray betrag = QByteArray::number(i * 1.25 - 300, 'f', 2).rightJustified(15, ' ');
        // Every seventh record is deleted, 100 of the 700, so the deleted ones are spread over the
        // whole file.
        saetze.append(QByteArray(i % 7 == 0 ? "*" : " ") + name + betrag + "20260316");
    }
    const QString datei = dir.write(QStringLiteral("viele.dbf"), tabelle(0x03, 0x03, felder, saetze));
    auto t = offen(datei);
    ASSERT_TRUE(t);

    XbaseScanOptions o;
    o.skipDeleted = true;
    o.trimTexts = true;
    QList<qint64> gesehen;
    // The callback reads the same record singly while the scan is under way. This gives the value
    // to compare with and also requires that a read does not disturb the scan's position.
    const Status s = t->scan(
        [&](const XbaseRecord &r) {
            gesehen.append(r.recno);
            auto einzeln = t->read(r.recno);
            EXPECT_TRUE(einzeln.ok());
            EXPECT_FALSE(r.deleted);
            // The single read returns the padded text, the scan the trimmed one, hence the
            // trimming on one side.
            EXPECT_EQ(r.values[0].toString(), einzeln->values[0].toString().trimmed());
            EXPECT_EQ(r.values[1].toDouble(), einzeln->values[1].toDouble());
            EXPECT_EQ(r.values[2].toDate(), QDate(2026, 3, 16));
            return Status();
        },
        o);
    ASSERT_TRUE(s.ok()) << fehler(s.error());
    QList<qint64> soll;
    for (int i = 1; i <= 700; ++i)
        if (i % 7 != 0)
            soll.append(i);
    EXPECT_EQ(gesehen, soll);
    // as the codec holds them by default: padded, deleted ones among them
    auto alle = t->readAll();
    ASSERT_TRUE(alle.ok());
    EXPECT_EQ(alle->size(), 700);
    EXPECT_EQ(alle->at(6).deleted, true);
    EXPECT_EQ(alle->at(0).values[0].toString(), QStringLiteral("Name 1ä").leftJustified(200, u' '));

    // a failure of the caller ends the scan and comes back
    int gerufen = 0;
    // Returning an error is the way to stop early: the callback runs for records 1 to 5 and not
    // again.
    const Status halt = t->scan([&](const XbaseRecord &r) {
        ++gerufen;
        return r.recno == 5 ? Status(makeError(9, QStringLiteral("genug"))) : Status();
    });
    EXPECT_EQ(gerufen, 5);
    ASSERT_FALSE(halt.ok());
    EXPECT_EQ(halt.error().text, QStringLiteral("genug"));

    // a file cut short inside a later block: the first missing record is named, as a read names it
    // (cut after it was opened: an open checks the length)
    const QByteArray alles = bytesOf(datei);
    const int kopf = quint8(alles[8]) | (quint8(alles[9]) << 8);
    const QString gekuerzt = dir.write(QStringLiteral("kurz.dbf"), alles);
    auto k = offen(gekuerzt);
    ASSERT_TRUE(k);
    // Leaves 399 whole records of 224 bytes and ten bytes of the next one. The scan must still
    // hand out those 399 before it fails on record 400.
    ASSERT_TRUE(QFile::resize(gekuerzt, kopf + 399 * (1 + 200 + 15 + 8) + 10));
    qint64 letzter = 0;
    const Status abgebrochen = k->scan([&](const XbaseRecord &r) {
        letzter = r.recno;
        return Status();
    });
    ASSERT_FALSE(abgebrochen.ok());
    EXPECT_EQ(letzter, 399);
    auto fehlt = k->read(400);
    ASSERT_FALSE(fehlt.ok());
    EXPECT_EQ(abgebrochen.error().text, fehlt.error().text);
}

TEST(XbaseOrdnung, SortiertNachSchluesselausdruckUndSucht)
{
    vz::test::TempDir dir;
    // The widths 7, 8, 3 and 5 follow the field list below; tag has to be eight digits already, as
    // it is not padded.
    const auto satz = [](const char *mark, int nr, const char *tag, int zk, int wert) {
        return QByteArray(mark) + QByteArray::number(nr).rightJustified(7, ' ') + tag
               + QByteArray::number(zk).rightJustified(3, ' ') + QByteArray::number(wert).rightJustified(5, ' ');
    };
    const QString path = dir.write(
        QStringLiteral("bpkt.dbf"),
        tabelle(0x03, 0x03, {{"NR", 'N', 7}, {"TAGDAT", 'D', 8}, {"ZK", 'N', 3}, {"ZKWERT", 'N', 5}},
                {satz(" ", 20, "20260316", 100, 480), satz(" ", 3, "20260317", 100, 450), satz("*", 3, "20260316", 100, 999),
                 satz(" ", 3, "20260316", 100, 510), satz(" ", 3, "20260316", 7, 30), satz(" ", 100, "20260101", 100, 1)}));
    auto t = offen(path);
    ASSERT_TRUE(t);
    // STR pads with blanks on the left, so comparing the keys as text sorts the numbers by value:
    // 3 comes before 20 and 20 before 100. The key is 7 + 8 + 3 = 18 characters long.
    auto o = t->order(QStringLiteral("STR(nr,7)+DTOS(tagdat)+STR(zk,3)"));
    ASSERT_TRUE(o.ok()) << fehler(o.error());
    QList<qint64> reihe;
    for (qsizetype i = 0; i < o->size(); ++i)
        reihe.append(o->recno(i));
    EXPECT_EQ(reihe, (QList<qint64>{5, 4, 2, 1, 6})); // the deleted record 3 is not in it
    // Without a mode, the beginning of a key is enough: these 15 characters match records 5 and 4,
    // and the first in order is found.
    const qsizetype p = o->find(QStringLiteral("      320260316"));
    ASSERT_GE(p, 0);
    EXPECT_EQ(o->recno(p), 5);
    // The result is a position in the order, not a record number: position 1 holds record 4. Exact
    // asks for all 18 characters.
    EXPECT_EQ(o->find(QStringLiteral("      320260316100"), SeekMode::Exact), 1);
    EXPECT_EQ(o->find(QStringLiteral("      420260316")), -1);
    EXPECT_EQ(o->recno(o->lowerBound(QStringLiteral("      4"))), 1); // the next in order
    auto mitGeloeschten = t->order(QStringLiteral("STR(nr,7)+DTOS(tagdat)+STR(zk,3)"), true);
    ASSERT_TRUE(mitGeloeschten.ok());
    EXPECT_EQ(mitGeloeschten->size(), 6);
    // a key on one number field: by value
    auto n = t->order(QStringLiteral("nr"));
    ASSERT_TRUE(n.ok());
    // Records 2, 4 and 5 all have the number 3; equal keys stay in record order, so record 2 comes
    // first.
    EXPECT_EQ(n->recno(0), 2);
    EXPECT_EQ(n->recno(n->size() - 1), 6);
    EXPECT_EQ(n->find(20), 3);
    // There is no 21, so the position of the next larger key comes back, that of 100.
    EXPECT_EQ(n->lowerBound(21), 4);
    // an expression naming a field the table lacks names the file
    auto falsch = t->order(QStringLiteral("STR(persnr,7)"));
    ASSERT_FALSE(falsch.ok());
    EXPECT_TRUE(falsch.error().text.contains(QLatin1String("bpkt.dbf"))) << fehler(falsch.error());
}

// ---- appends of several processes

namespace {

// Must stay below 1000, because the test packs process and running number into one value as p *
// 1000 + i.
constexpr int kAnhaengeProProzess = 150;
constexpr int kProzesse = 4;

// The work of a child process, which gets its file and process number through the environment. It
// returns 2 if the table does not open, 1 if an append fails and 0 when its records are written;
// the parent checks for 0.
int kindAnhaengen()
{
    XbaseOptions o;
    o.readOnly = false;
    auto t = XbaseTable::open(qEnvironmentVariable("VAZIDO_XBASE_FILE"), o);
    if (!t) {
        fprintf(stderr, "%s\n", qPrintable(t.error().text));
        return 2;
    }
    const int proc = qEnvironmentVariableIntValue("VAZIDO_XBASE_PROC");
    for (int i = 0; i < kAnhaengeProProzess; ++i) {
        auto n = (*t)->append({{QStringLiteral("proc"), proc},
                               {QStringLiteral("lfd"), i},
                               {QStringLiteral("text"), QStringLiteral("Prozess %1 Satz %2 äöü").arg(proc).arg(i)}});
        if (!n) {
            fprintf(stderr, "%s\n", qPrintable(n.error().text));
            return 1;
        }
    }
    return 0;
}

// Turns this test program into an appender when the environment variable is set. GoogleTest runs
// SetUp before the first test, so a child never reaches one.
class XbaseKind : public ::testing::Environment {
public:
    void SetUp() override
    {
        // _exit ends the child on the spot with the result as its exit code, without running tests
        // or static destructors.
        if (qEnvironmentVariable("VAZIDO_XBASE_CHILD") == QLatin1String("append"))
            ::_exit(kindAnhaengen());
    }
};

// Registered while static objects are initialised, so it needs no main of its own. GoogleTest
// takes over the object and deletes it.
[[maybe_unused]] ::testing::Environment *const g_xbaseKind = ::testing::AddGlobalTestEnvironment(new XbaseKind);

} // namespace

TEST(XbaseGemeinsam, ZweiUndMehrProzesseHaengenGleichzeitigAn)
{
    for (XbaseFamily fam : {XbaseFamily::DBase3, XbaseFamily::VisualFoxPro}) {
        SCOPED_TRACE(int(fam));
        vz::test::TempDir dir;
        const QString path = dir.file(QStringLiteral("zetrans.dbf"));
        {
            // The block closes the creating handle before the children open the file.
            auto t = XbaseTable::create(path,
                                        {{QStringLiteral("proc"), FieldType::Numeric, 3, 0, false},
                                         {QStringLiteral("lfd"), FieldType::Numeric, 5, 0, false},
                                         {QStringLiteral("text"), FieldType::Character, 40, 0, false},
                                         {QStringLiteral("notiz"), FieldType::Memo, 0, 0, false}},
                                        fam);
            ASSERT_TRUE(t.ok()) << fehler(t.error());
        }
        std::vector<std::unique_ptr<QProcess>> kinder;
        for (int p = 0; p < kProzesse; ++p) {
            auto k = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VAZIDO_XBASE_CHILD"), QStringLiteral("append"));
            env.insert(QStringLiteral("VAZIDO_XBASE_FILE"), path);
            env.insert(QStringLiteral("VAZIDO_XBASE_PROC"), QString::number(p));
            k->setProcessEnvironment(env);
            k->setProcessChannelMode(QProcess::ForwardedChannels);
            // Starts this same program again. The filter has to match an existing test, as
            // GoogleTest sets environments up only if there is something to run, and it must not
            // match this test, which starts children itself.
            k->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=XbaseOrdnung.*")});
            ASSERT_TRUE(k->waitForStarted(60000));
            kinder.push_back(std::move(k));
        }
        // Waiting begins after the last start, so the children run side by side and compete for
        // the file.
        for (auto &k : kinder) {
            ASSERT_TRUE(k->waitForFinished(120000));
            EXPECT_EQ(k->exitCode(), 0);
        }
        auto t = offen(path);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->recordCount(), kProzesse * kAnhaengeProProzess);
        const QByteArray datei = bytesOf(path);
        const int kopf = quint8(datei[8]) | (quint8(datei[9]) << 8);
        const int satz = quint8(datei[10]) | (quint8(datei[11]) << 8);
        // Only one end mark may remain, so each append has to write over the one before it.
        EXPECT_EQ(datei.size(), kopf + satz * kProzesse * kAnhaengeProProzess + 1); // records and the end mark
        EXPECT_EQ(datei.back(), '\x1A');
        auto all = t->readAll();
        ASSERT_TRUE(all.ok());
        QSet<int> gesehen;
        QList<int> naechster(kProzesse, 0);
        for (const XbaseRecord &r : *all) {
            const int p = r.values[0].toInt();
            const int i = r.values[1].toInt();
            // Stops here on a wrong process number, which would otherwise index past the end of
            // naechster.
            ASSERT_TRUE(p >= 0 && p < kProzesse);
            EXPECT_EQ(r.values[2].toString().trimmed(), QStringLiteral("Prozess %1 Satz %2 äöü").arg(p).arg(i));
            EXPECT_EQ(i, naechster[p]++); // each process's records in its order, none lost, none twice
            gesehen.insert(p * 1000 + i);
        }
        EXPECT_EQ(gesehen.size(), kProzesse * kAnhaengeProProzess);
    }
}

// A table opened for itself alone: a second exclusive opening, another
// handle's append, write and deletion mark are refused as "im Zugriff" while
// it is held; its own writes go on and keep the lock; closing it frees it.
TEST(XbaseGemeinsam, FuerSichAlleinGeoeffnetSperrtAndereSchreiber)
{
    vz::test::TempDir dir;
    const QString path = dir.file(QStringLiteral("scan_pendroth.dbf"));
    {
        auto t = XbaseTable::create(path, {{QStringLiteral("stapel"), FieldType::Character, 10, 0, false}});
        ASSERT_TRUE(t.ok()) << fehler(t.error());
        // Gives the refused write and deletion mark below a record 1 to aim at.
        ASSERT_TRUE((*t)->append({{QStringLiteral("stapel"), QStringLiteral("1")}}).ok());
    }
    XbaseOptions allein;
    allein.readOnly = false;
    allein.exclusive = true;
    // A short wait keeps the test quick, since the refused calls cannot get the lock however long
    // they try.
    allein.lockWaitMs = 50;
    XbaseOptions schreiben;
    schreiben.readOnly = false;
    schreiben.lockWaitMs = 50;
    {
        auto a = XbaseTable::open(path, allein);
        ASSERT_TRUE(a.ok()) << fehler(a.error());
        auto zweite = XbaseTable::open(path, allein);
        ASSERT_FALSE(zweite.ok());
        EXPECT_EQ(zweite.error().number, vz::db::errc::Locked);
        EXPECT_TRUE(zweite.error().text.contains(QLatin1String("ist im Zugriff"))) << fehler(zweite.error());
        // Opening for writing succeeds although the file is held; it is the changes that are
        // refused.
        auto andere = XbaseTable::open(path, schreiben);
        ASSERT_TRUE(andere.ok()) << fehler(andere.error());
        EXPECT_FALSE((*andere)->append({{QStringLiteral("stapel"), QStringLiteral("2")}}).ok());
        EXPECT_FALSE((*andere)->write(1, {{QStringLiteral("stapel"), QStringLiteral("9")}}).ok());
        EXPECT_FALSE((*andere)->setDeleted(1, true).ok());
        EXPECT_FALSE((*andere)->empty().ok());
        // reading is not held up
        EXPECT_TRUE((*andere)->read(1).ok());
        // the holder writes, and still holds the file afterwards
        ASSERT_TRUE((*a)->setDeleted(1, true).ok());
        ASSERT_TRUE((*a)->append({{QStringLiteral("stapel"), QStringLiteral("3")}}).ok());
        EXPECT_FALSE(XbaseTable::open(path, allein).ok());
        XbaseOptions nurLesen;
        nurLesen.exclusive = true;
        EXPECT_FALSE(XbaseTable::open(path, nurLesen).ok()) << "an exclusive opening is a writable one";
    }
    // The holder went out of scope with the block above, which freed the lock. Both records count,
    // the deleted one included.
    auto danach = XbaseTable::open(path, allein);
    ASSERT_TRUE(danach.ok()) << fehler(danach.error());
    EXPECT_EQ((*danach)->recordCount(), 2);
    // emptied: no record, the file ends after its header, and it takes records again
    const qint64 kopf = QFileInfo(path).size() - 2 * 11 - 1;
    VZ_ASSERT_OK((*danach)->empty());
    EXPECT_EQ((*danach)->recordCount(), 0);
    EXPECT_EQ(QFileInfo(path).size(), kopf + 1);
    ASSERT_TRUE((*danach)->append({{QStringLiteral("stapel"), QStringLiteral("4")}}).ok());
    // Gives up the exclusive handle before the table is opened again.
    danach->reset();
    auto wieder = XbaseTable::open(path);
    ASSERT_TRUE(wieder.ok()) << fehler(wieder.error());
    ASSERT_EQ((*wieder)->recordCount(), 1);
    EXPECT_EQ((*wieder)->read(1)->values.value(0).toString().trimmed(), QStringLiteral("4"));
}

// ---- damaged files

TEST(XbaseDefekt, KlareMeldungMitDemDateinamen)
{
    // The header takes 97 bytes and a record 15. The second record has no memo, so it can be read
    // even when the first one's pointer is damaged.
    const QByteArray gut = tabelle(0x83, 0x03, {{"NAME", 'C', 4}, {"NOTIZ", 'M', 10}},
                                   {QByteArray(" abcd") + zeiger(1, 10), QByteArray(" efgh") + zeiger(0, 10)});
    struct Fall {
        const char *name;
        QByteArray datei;
        QByteArray memo;     // empty: the good memo file
        bool beimOeffnen;    // refused when opened (else when the first record is read)
        const char *meldung; // part of the message
    };
    // Removes the end mark and the last seven bytes of record 2, while the header still counts two
    // records.
    QByteArray gekuerzt = gut.left(gut.size() - 8);
    QByteArray ohneEnde = gut;
    ohneEnde[32 + 64] = 'X'; // the 0x0D after the descriptors
    QByteArray langerKopf = gut;
    le16(langerKopf, 8, 60000);
    QByteArray zuLangeFelder = gut;
    // Byte 16 of the first descriptor is the field's length; 200 cannot fit into a record of 15
    // bytes.
    zuLangeFelder[32 + 16] = char(200);
    QByteArray datumFalsch = tabelle(0x03, 0x03, {{"TAG", 'D', 6}}, {" 202603"});
    QByteArray fernerZeiger = gut;
    // The memo file has only two blocks, so block 4711 lies far behind its end. The number goes to
    // byte 5 of the record, after the mark and the four bytes of NAME.
    const QByteArray z = zeiger(4711, 10);
    for (int i = 0; i < 10; ++i)
        fernerZeiger[(32 + 64 + 1) + 5 + i] = z[i];
    const Fall faelle[] = {
        {"gekürzt", gekuerzt, {}, true, "unvollständig"},
        {"ohne Kopfende", ohneEnde, {}, true, "Ende der Feldbeschreibungen"},
        {"Kopf länger als die Datei", langerKopf, {}, true, "Länge des Tabellenkopfs"},
        {"Felder länger als der Satz", zuLangeFelder, {}, true, "länger als der Satz"},
        {"Datum mit falscher Länge", datumFalsch, {}, true, "Länge 6 statt 8"},
        {"keine Tabelle", QByteArray("Dies ist ein Text und keine Tabelle.\r\n"), {}, true, "keine xBase-Tabelle"},
        {"dBASE 7", QByteArray(1, '\x04') + gut.mid(1), {}, true, "dBASE 7"},
        {"Memodatei fehlt", gut, QByteArray("-"), true, "Memodatei"},
        {"Memo-Verweis hinter dem Ende", fernerZeiger, {}, false, "hinter das Ende der Memodatei"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        vz::test::TempDir dir;
        const QString path = dir.write(QStringLiteral("zeiten.dbf"), f.datei);
        // A single "-" stands for no memo file at all.
        if (f.memo != "-")
            dir.write(QStringLiteral("zeiten.dbt"), dbt3({"Notiz"}));
        auto t = XbaseTable::open(path);
        if (f.beimOeffnen) {
            ASSERT_FALSE(t.ok());
            EXPECT_TRUE(t.error().text.contains(QString::fromUtf8(f.meldung))) << fehler(t.error());
            // Checks just the common beginning, as a message may name the table or its memo file.
            EXPECT_TRUE(t.error().text.contains(QLatin1String("zeiten."))) << fehler(t.error());
            continue;
        }
        ASSERT_TRUE(t.ok()) << fehler(t.error());
        auto r = (*t)->read(1);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.error().text.contains(QString::fromUtf8(f.meldung))) << fehler(r.error());
        // The damage shows in the memo file, so the message must name that file and not the table.
        EXPECT_TRUE(r.error().text.contains(QLatin1String("zeiten.dbt"))) << fehler(r.error());
        auto zwei = (*t)->read(2); // the other records still read
        EXPECT_TRUE(zwei.ok());
    }
}

TEST(XbaseDefekt, VeraenderteKoepfeSaetzeUndMemoVerweiseStuerzenNieAb)
{
    // valid files of two families, then thousands of damaged copies: every
    // open, read, order and append either works or answers a message
    QList<std::tuple<QByteArray, QString, QByteArray>> vorlagen;
    vorlagen.append({tabelle(0x83, 0x03, {{"NAME", 'C', 6}, {"BETRAG", 'N', 6, 2}, {"TAG", 'D', 8}, {"NOTIZ", 'M', 10}},
                             {QByteArray(" Meier  12.50") + "20260316" + zeiger(1, 10),
                              QByteArray("*Huber  -1.00") + "        " + zeiger(2, 10)}),
                     QStringLiteral("t.dbt"), dbt3({"eins", "zwei zwei"})});
    QByteArray vfpSatz(" ", 1);
    {
        QByteArray i(4, '\0');
        le32(i, 0, 77);
        QByteArray m(4, '\0');
        le32(m, 0, 8);
        // Flags 0x03 set both bits of KURZ, length and null. The eight bytes 0x01 make a day
        // number far outside ordinary dates.
        vfpSatz += QByteArray("Name  ") + i + QByteArray(8, '\x01') + m + QByteArray("ab\0\0\x02", 5) + char(0x03);
    }
    vorlagen.append({tabelle(0x30, 0x03,
                             {{"NAME", 'C', 6}, {"NR", 'I', 4}, {"ZEIT", 'T', 8}, {"NOTIZ", 'M', 4},
                              {"KURZ", 'V', 5, 0, 0x02}, {"_NullFlags", '0', 1, 0, 0x05}},
                             {vfpSatz, vfpSatz}),
                     QStringLiteral("t.fpt"), fpt({"memo text"})});
    // A fixed seed gives the same damage in each run, so a failure can be repeated.
    QRandomGenerator zufall(20260316);
    int gelesen = 0;
    int abgelehnt = 0;
    for (const auto &[dbf, memoName, memo] : vorlagen) {
        for (int runde = 0; runde < 1500; ++runde) {
            QByteArray d = dbf;
            QByteArray m = memo;
            // Takes the five kinds of damage in turn, 300 rounds of each per template, with one to
            // four changes to a copy.
            const int art = runde % 5;
            const int wie = 1 + int(zufall.bounded(4));
            for (int k = 0; k < wie; ++k) {
                switch (art) {
                case 0: // the header
                    d[int(zufall.bounded(32))] = char(zufall.bounded(256));
                    break;
                case 1: // field descriptors
                    // Covers up to six descriptors and stays inside the file. The first template
                    // has four fields, so there the end byte and the records behind it can be hit
                    // as well.
                    d[32 + int(zufall.bounded(qMin<qsizetype>(d.size() - 33, 32 * 6)))] = char(zufall.bounded(256));
                    break;
                case 2: // records and memo pointers
                    // Counts back from the last byte, so the end mark can be hit too.
                    d[d.size() - 1 - int(zufall.bounded(qMin<qsizetype>(d.size() - 1, 70)))] = char(zufall.bounded(256));
                    break;
                case 3: // the memo file
                    // Stays near the start of the file, where its head and the first memo lie.
                    m[int(zufall.bounded(qMin<qsizetype>(m.size(), 600)))] = char(zufall.bounded(256));
                    break;
                case 4: // cut short
                    if (zufall.bounded(2))
                        d.truncate(int(zufall.bounded(d.size())));
                    else
                        m.truncate(int(zufall.bounded(m.size())));
                    break;
                }
            }
            vz::test::TempDir dir;
            const QString path = dir.write(QStringLiteral("t.dbf"), d);
            dir.write(memoName, m);
            XbaseOptions o;
            o.readOnly = false;
            // Nobody else holds these files, so a lock that is not free at once need not be waited
            // for in thousands of rounds.
            o.lockWaitMs = 0;
            auto t = XbaseTable::open(path, o);
            if (!t) {
                ++abgelehnt;
                EXPECT_FALSE(t.error().text.isEmpty());
                continue;
            }
            for (qint64 n = 1; n <= (*t)->recordCount(); ++n) {
                auto r = (*t)->read(n);
                if (r) {
                    ++gelesen;
                } else {
                    // A refused read must name a file; the short text matches the table as well as
                    // its memo file.
                    EXPECT_TRUE(r.error().text.contains(QLatin1String("t."))) << fehler(r.error());
                }
            }
            (void)(*t)->order(QStringLiteral("name"));
            (void)(*t)->read(0);
            (void)(*t)->read((*t)->recordCount() + 1);
            (void)(*t)->append({{QStringLiteral("name"), QStringLiteral("neu")}});
            (void)(*t)->write(1, {{QStringLiteral("notiz"), QStringLiteral("geändert")}});
        }
    }
    // Both outcomes must occur, otherwise the damage was too heavy or too light for the test to
    // show anything.
    EXPECT_GT(gelesen, 0);
    EXPECT_GT(abgelehnt, 0);
}
