#include "tests/support/smtptestserver.h"

#include "tests/support/tools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace vz::test {
namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

// The server: aiosmtpd on an asyncio server of port 0; each mail is written as
// NNNN.eml (raw) and NNNN.json (envelope and parsed content), the JSON last,
// both before the server answers 250. It ends when its standard input closes.
const char kSkript[] = R"PY(import argparse, asyncio, base64, json, os, ssl, sys
from email import policy
from email.parser import BytesParser
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

ap = argparse.ArgumentParser()
ap.add_argument('--folder', required=True)
ap.add_argument('--user', default='')
ap.add_argument('--password', default='')
ap.add_argument('--only', default='')          # PLAIN or LOGIN: the one mechanism offered
ap.add_argument('--starttls', nargs=2)         # certificate, key
ap.add_argument('--implicit', nargs=2)         # certificate, key
ap.add_argument('--refuse', action='append', default=[])
ap.add_argument('--limit', type=float, default=300)
a = ap.parse_args()

counter = [0]

def raw_header(part, name):
    for k, v in part.raw_items():
        if k.lower() == name:
            return ' '.join(v.split())
    return ''

def parse(data):
    msg = BytesParser(policy=policy.default).parsebytes(data)
    body = msg.get_body(preferencelist=('plain', 'html'))
    atts = []
    for p in msg.iter_attachments():
        atts.append({'filename': p.get_filename(), 'type': p.get_content_type(),
                     'data': base64.b64encode(p.get_payload(decode=True)).decode(),
                     'name': str(p['content-type'].params.get('name') or ''),
                     'ctype_raw': raw_header(p, 'content-type'),
                     'disposition_raw': raw_header(p, 'content-disposition')})
    return {'subject': str(msg['subject']), 'from': str(msg['from']),
            'to': str(msg['to'] or ''), 'cc': str(msg['cc'] or ''), 'bcc': str(msg['bcc'] or ''),
            'headers': [[k, str(v)] for k, v in msg.items()],
            'text': body.get_content() if body is not None else None,
            'text_type': body.get_content_type() if body is not None else None,
            'charset': body.get_content_charset() if body is not None else None,
            'attachments': atts}

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in [r.lower() for r in a.refuse]:
            return '550 5.1.1 Postfach unbekannt'
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        counter[0] += 1
        base = os.path.join(a.folder, '%04d' % counter[0])
        data = envelope.original_content
        info = {'mail_from': envelope.mail_from, 'rcpt_tos': envelope.rcpt_tos,
                'tls': session.ssl is not None or server.transport.get_extra_info('ssl_object') is not None, 'authenticated': bool(session.authenticated),
                'crlf_only': b'\n' not in data.replace(b'\r\n', b''), 'ascii': all(b < 128 for b in data)}
        try:
            info['parsed'] = parse(data)
        except Exception as e:
            info['parse_error'] = repr(e)
        with open(base + '.eml.tmp', 'wb') as f:
            f.write(data)
        with open(base + '.json.tmp', 'w', encoding='utf-8') as f:
            json.dump(info, f)
        os.replace(base + '.eml.tmp', base + '.eml')
        os.replace(base + '.json.tmp', base + '.json')
        return '250 Nachricht angenommen'

def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login == a.user.encode()
          and auth_data.password == a.password.encode())
    return AuthResult(success=ok, handled=False)

def context(pair):
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(pair[0], pair[1])
    return ctx

async def main():
    loop = asyncio.get_running_loop()
    starttls = context(a.starttls) if a.starttls else None
    implicit = context(a.implicit) if a.implicit else None
    exclude = [m for m in ('PLAIN', 'LOGIN') if a.only and m != a.only]
    def factory():
        return SMTP(Handler(), hostname='vazido-test', tls_context=starttls, require_starttls=False,
                    auth_required=bool(a.user), auth_require_tls=False,
                    authenticator=authenticator if a.user else None,
                    auth_exclude_mechanism=exclude, loop=loop)
    server = await loop.create_server(factory, host='127.0.0.1', port=0, ssl=implicit)
    print('PORT %d' % server.sockets[0].getsockname()[1], flush=True)
    done = asyncio.Event()
    def on_stdin():
        if not os.read(sys.stdin.fileno(), 4096):
            done.set()
    loop.add_reader(sys.stdin.fileno(), on_stdin)
    try:
        await asyncio.wait_for(done.wait(), timeout=a.limit)
    except asyncio.TimeoutError:
        pass
    server.close()

asyncio.run(main())
)PY";

QString leseAlles(QProcess &p, QByteArray &stderrPuffer)
{
    stderrPuffer += p.readAllStandardError();
    return QString::fromUtf8(stderrPuffer);
}

bool laeuftProgramm(const QString &programm, const QStringList &argumente, int ms = 60000)
{
    QProcess p;
    p.start(programm, argumente);
    return p.waitForFinished(ms) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

QString SmtpEmpfangen::headerWert(const QString &name) const
{
    for (const auto &h : header)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

SmtpTestServer::SmtpTestServer() = default;

SmtpTestServer::~SmtpTestServer()
{
    stop();
}

SmtpTestServer::Start SmtpTestServer::start(const Optionen &o, QString *grund)
{
    if (!QFileInfo(kPython).isExecutable() || !laeuftProgramm(kPython, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")})) {
        *grund = QStringLiteral("/usr/bin/python3 with aiosmtpd is not installed");
        return Start::NichtVerfuegbar;
    }
    const QString skript = m_dir.write(QStringLiteral("smtpserver.py"), QByteArray(kSkript));
    const QString ordner = m_dir.file(QStringLiteral("eingang"));
    QDir().mkpath(ordner);

    QStringList args = {skript, QStringLiteral("--folder"), ordner, QStringLiteral("--limit"), QStringLiteral("300")};
    if (!o.benutzer.isEmpty())
        args << QStringLiteral("--user") << o.benutzer << QStringLiteral("--password") << o.passwort;
    if (!o.nurMechanismus.isEmpty())
        args << QStringLiteral("--only") << o.nurMechanismus;
    for (const QString &r : o.abgelehnt)
        args << QStringLiteral("--refuse") << r;
    if (o.starttls || o.implizitesTls) {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty()) {
            *grund = QStringLiteral("openssl is not installed: the TLS cases are not run");
            return Start::NichtVerfuegbar;
        }
        const QString cert = makeTestCertificate(m_dir.path());
        const QString key = m_dir.file(QStringLiteral("server.key"));
        if (cert.isEmpty()) {
            *grund = QStringLiteral("openssl could not make a test certificate");
            return Start::Fehler;
        }
        m_zertifikat = cert;
        args << (o.implizitesTls ? QStringLiteral("--implicit") : QStringLiteral("--starttls")) << cert << key;
    }

    m_process = std::make_unique<QProcess>();
    m_process->start(kPython, args);
    if (!m_process->waitForStarted(30000)) {
        *grund = QStringLiteral("python3 did not start");
        return Start::Fehler;
    }
    QByteArray zeile;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 60000) {
        if (m_process->canReadLine()) {
            zeile = m_process->readLine().trimmed();
            break;
        }
        if (m_process->state() != QProcess::Running)
            break;
        m_process->waitForReadyRead(500);
    }
    if (!zeile.startsWith("PORT ")) {
        m_process->waitForFinished(1000);
        *grund = QStringLiteral("no port from the server: ") + leseAlles(*m_process, m_stderr);
        stop();
        return Start::Fehler;
    }
    m_port = quint16(zeile.mid(5).toUInt());
    return Start::Laeuft;
}

void SmtpTestServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(15000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_stderr += m_process->readAllStandardError();
    m_process.reset();
}

QString SmtpTestServer::fehlerausgabe()
{
    if (m_process)
        m_stderr += m_process->readAllStandardError();
    return QString::fromUtf8(m_stderr);
}

QList<SmtpEmpfangen> SmtpTestServer::empfangen() const
{
    QList<SmtpEmpfangen> result;
    const QDir ordner(m_dir.file(QStringLiteral("eingang")));
    const QStringList dateien = ordner.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : dateien) {
        QFile json(ordner.filePath(name));
        QFile eml(ordner.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".eml")));
        if (!json.open(QIODevice::ReadOnly) || !eml.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(json.readAll()).object();
        SmtpEmpfangen m;
        m.roh = eml.readAll();
        m.umschlagVon = o.value(QStringLiteral("mail_from")).toString();
        for (const QJsonValue &v : o.value(QStringLiteral("rcpt_tos")).toArray())
            m.umschlagAn.append(v.toString());
        m.ueberTls = o.value(QStringLiteral("tls")).toBool();
        m.angemeldet = o.value(QStringLiteral("authenticated")).toBool();
        m.nurCrLf = o.value(QStringLiteral("crlf_only")).toBool();
        m.nurAscii = o.value(QStringLiteral("ascii")).toBool();
        m.parseFehler = o.value(QStringLiteral("parse_error")).toString();
        const QJsonObject p = o.value(QStringLiteral("parsed")).toObject();
        m.betreff = p.value(QStringLiteral("subject")).toString();
        m.von = p.value(QStringLiteral("from")).toString();
        m.an = p.value(QStringLiteral("to")).toString();
        m.cc = p.value(QStringLiteral("cc")).toString();
        m.bcc = p.value(QStringLiteral("bcc")).toString();
        for (const QJsonValue &h : p.value(QStringLiteral("headers")).toArray())
            m.header.append({h.toArray().at(0).toString(), h.toArray().at(1).toString()});
        m.text = p.value(QStringLiteral("text")).toString();
        m.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        m.textTyp = p.value(QStringLiteral("text_type")).toString();
        m.zeichensatz = p.value(QStringLiteral("charset")).toString();
        for (const QJsonValue &v : p.value(QStringLiteral("attachments")).toArray()) {
            const QJsonObject a = v.toObject();
            m.anhaenge.append({a.value(QStringLiteral("filename")).toString(), a.value(QStringLiteral("type")).toString(),
                               QByteArray::fromBase64(a.value(QStringLiteral("data")).toString().toLatin1()),
                               a.value(QStringLiteral("name")).toString(),
                               a.value(QStringLiteral("disposition_raw")).toString(),
                               a.value(QStringLiteral("ctype_raw")).toString()});
        }
        result.append(m);
    }
    return result;
}

} // namespace vz::test
