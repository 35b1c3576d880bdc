#pragma once

#include "platform/db/fields.h"
#include "platform/db/result.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>

// Outside SQL databases reached through an ODBC data source (unixODBC): one
// connection for one task, statements whose values are bound to their
// parameter markers in order, results read whole.
//
// The connection is opened by Qt SQL's ODBC driver; the statements run on
// its ODBC connection handle through the ODBC interface itself, because the
// ODBC driver of Qt 6.4 binds every text value with its terminating NUL
// character (the stored text gains a U+0000, a date given as text is
// refused). Texts travel as UTF-16 (SQLWCHAR); the ODBC driver converts them
// to the connection's character set.
namespace vz::db {

// The rows a statement returned, typed for the data layer: each column a
// field (name in lower case; an expression or a name given twice is named
// "exp_<column number>"), each row a value per field in the form the programs
// hold (C padded to its width, N above 15 digits as exact text, ...). A
// column the database returned as null holds a null value of its field's
// kind. Every field is nullable.
struct OutsideResult {
    QList<FieldDef> fields;
    QList<QList<QVariant>> rows;
};

// How the columns of a result become fields: character columns up to 254
// characters are C of their width (longer ones M), whole numbers up to 32 bits
// I (wider ones N 20), decimals N with their scale (B when wider than N 20
// holds), floating-point columns B,
// bit columns L, dates D, time stamps T, times C 8, binary columns MB.
FieldDef outsideField(const QString &name, int sqlType, qulonglong columnSize, int decimalDigits);

// True when `dsn` may name an ODBC data source: not empty, no control
// character, none of the characters the ODBC interface reserves
// ([ ] { } ( ) , ; ? * = ! @ \), and no ".dsn" (which would name a file).
bool isValidDataSourceName(QStringView dsn);

class OutsideConnection {
public:
    // Opens a connection to the ODBC data source `dsn` with the login stored
    // in the data source. `attributes` are added to the connection string
    // (key, value); a value may not hold ";", "{" or "}". The login waits at
    // most `loginTimeoutSeconds`.
    static Result<std::unique_ptr<OutsideConnection>>
    open(const QString &dsn, const QList<std::pair<QString, QString>> &attributes = {}, int loginTimeoutSeconds = 15);

    ~OutsideConnection(); // closes the connection (an open transaction is rolled back)
    OutsideConnection(const OutsideConnection &) = delete;
    OutsideConnection &operator=(const OutsideConnection &) = delete;

    const QString &dataSource() const { return m_dsn; }

    // Runs one statement, `values` bound to its parameter markers in order:
    //   QString   text (a null text is sent as the empty text)
    //   int, uint, bool (0/1), qlonglong, qulonglong   whole numbers
    //   double    floating-point number
    //   QDate, QDateTime, QTime   date, time stamp, time (invalid: NULL)
    //   QByteArray   bytes
    //   an invalid or null QVariant (other than a text)   NULL
    //   any other kind   its text
    // A refused statement answers the database's error (number 1526, the
    // state and the driver's text).
    Status execute(const QString &sql, const QList<QVariant> &values = {});
    // The same for a statement that returns rows: all of them.
    Result<OutsideResult> query(const QString &sql, const QList<QVariant> &values = {});

    // Transactions: after begin() statements wait for commit() or rollback().
    Status begin();
    Status commit();
    Status rollback();
    // The rollback after a failure the caller reports itself (and at the
    // end of the connection); its own failure goes to the log.
    void abandon();
    bool inTransaction() const { return m_transaction; }

private:
    OutsideConnection() = default;
    Result<OutsideResult> run(const QString &sql, const QList<QVariant> &values, bool fetch);

    QString m_dsn;
    QString m_connectionName;
    void *m_hdbc = nullptr; // the ODBC connection handle of the Qt connection
    bool m_transaction = false;
};

} // namespace vz::db
