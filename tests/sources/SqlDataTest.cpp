// Rows of SQL queries read as data rows through the data object: database
// addresses, values shown as a report shows them, on a real SQLite file and a
// real PostgreSQL server, and the faults told in the program's words.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "model/PrnData.h"
#include "platform/GbkCodec.h"
#include "sources/SqlData.h"
#include "tests/FullDisk.h"
#include "tests/TempDir.h"

namespace quillet {
namespace {

using Table = std::vector<std::vector<std::string>>;

struct QueryResult {
    std::string message;
    std::vector<std::string> headings;
    Table rows;
    std::vector<double> totals;
};

// The query's rows as the data object reads them, in a layout of as many
// columns as the query has, 10 data rows a block.
QueryResult Query(const std::string& url, const std::string& sql)
{
    QueryResult result;
    auto source = OpenQuery(url, sql, result.message);
    if (!source)
        return result;
    for (const std::string& heading : source->Headings())
        result.headings.push_back(GbkToUtf8(heading));
    TMyPrintFormat format;
    format.ColCount = static_cast<std::uint16_t>(source->Headings().size());
    format.RowCount = 11;
    format.HeadRowCount = 1;
    source->UseLayout(format);
    TMyPrintData data(format);
    EXPECT_EQ(data.Open(std::move(source), "query"), kFileOk);
    const std::uint64_t count = data.CellCount().value_or(0) / static_cast<std::uint64_t>(format.Cols());
    for (std::uint64_t i = 0; i < count; ++i) {
        EXPECT_EQ(data.ReadRow(static_cast<int>(i / 10) + 1, static_cast<int>(i % 10) + 2), 0);
        std::vector<std::string> texts;
        for (int c = 1; c <= format.Cols(); ++c)
            texts.push_back(GbkToUtf8(data.Cells[static_cast<std::size_t>(c)].Text()));
        result.rows.push_back(texts);
    }
    for (int c = 1; c <= format.Cols(); ++c)
        result.totals.push_back(data.ColumnTotal(c));
    return result;
}

// Runs statements on a database with a connection of the test's own.
void Execute(const QString& driver, const std::function<void(QSqlDatabase&)>& setUp,
    const std::vector<QString>& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, QStringLiteral("test-setup"));
        setUp(db);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        db.transaction();
        QSqlQuery query(db);
        for (const QString& statement : statements)
            ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-setup"));
}

struct ValueCase {
    const char* expression;
    std::string text;
};

// One query of every expression, each a column.
void ExpectValues(const std::string& url, const std::vector<ValueCase>& cases)
{
    std::string sql = "SELECT ";
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        sql += (i ? ", " : "") + std::string(cases[i].expression) + " AS c" + std::to_string(i);
        expected.push_back(cases[i].text);
    }
    const QueryResult result = Query(url, sql);
    ASSERT_EQ(result.message, "");
    ASSERT_EQ(result.rows.size(), 1u);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(result.rows[0][i], expected[i]) << cases[i].expression;
}

// An address as read, in one line: "sqlite PATH", or "pg user|password|host|port|database" and the options.
std::string Described(const std::optional<DatabaseUrl>& url)
{
    if (!url)
        return "none";
    if (url->kind == DatabaseUrl::Kind::Sqlite)
        return "sqlite " + url->path;
    std::string text
        = "pg " + url->user + "|" + url->password + "|" + url->host + "|" + url->port + "|" + url->database;
    for (const auto& [key, value] : url->options)
        text += " " + key + "=" + value;
    return text;
}

TEST(SqlDataTest, AddressesReadAsLibpqReadsThem)
{
    const std::string forms = "应写成 sqlite:文件 或 postgresql://用户:密码@主机:端口/数据库";
    const std::string badPart
        = "写得不对：用户、密码、主机、端口或数据库名中有不对的字符（特殊字符请写成 %XX）";
    struct Case {
        std::string url;
        std::string parsed; // as Described, or the message
    };
    const std::vector<Case> cases = {
        { "sqlite:/data/sales.db", "sqlite /data/sales.db" },
        { "SQLite:sales.db", "sqlite sales.db" },
        { "sqlite:///data/sales.db", "sqlite /data/sales.db" },
        { "postgresql://", "pg ||||" },
        { "postgres://u:p%40ss@db.example.com:6543/my%20db", "pg u|p@ss|db.example.com|6543|my db" },
        { "postgresql://report@%2Frun%2Fpostgresql/shop", "pg report||/run/postgresql||shop" },
        { "postgresql://u:pw@localhost:5432/db?host=/run/postgresql&sslmode=disable&application_name=a%26b",
            "pg u|pw|/run/postgresql|5432|db sslmode=disable application_name=a&b" },
        { "postgresql://[::1]:5433,h2/db?user=x&port=7&ssl=true", "pg x||::1,h2|7|db sslmode=require" },
        { "postgresql://h1:1,h2:2/db", "pg ||h1,h2|1,2|db" },
        { "mysql://u:secret@h/db", "数据库地址“mysql://u:***@h/db”不认识：" + forms },
        { "sales.db", "数据库地址“sales.db”不认识：" + forms },
        { "sqlite:", "数据库地址“sqlite:”没有数据库文件名：" + forms },
        { "postgresql://u:secret@h:54x/db", "数据库地址“postgresql://u:***@h:54x/db”" + badPart },
        { "postgresql://u:se%2@h/db", "数据库地址“postgresql://u:***@h/db”" + badPart },
        { "postgresql://h/d%00b", "数据库地址“postgresql://h/d%00b”" + badPart },
        { "postgresql://h/db?sslmode", "数据库地址“postgresql://h/db?sslmode”的参数“sslmode”应写成 名字=值" },
        // A password is never shown, wherever it stands.
        { "postgresql://u:pa/ss@h/db", "数据库地址“postgresql://u:***@h/db”" + badPart },
        { "postgresql://h/db?password=secret&sslmode&user=u",
            "数据库地址“postgresql://h/db?password=***&sslmode&user=u”的参数“sslmode”应写成 名字=值" },
    };
    for (const Case& c : cases) {
        std::string message;
        const std::optional<DatabaseUrl> parsed = ParseDatabaseUrl(c.url, message);
        EXPECT_EQ(parsed ? Described(parsed) : message, c.parsed) << c.url;
        EXPECT_EQ(!parsed, !message.empty()) << c.url;
    }
}

TEST(SqlDataTest, SqliteFileTypesManyRowsAndFaults)
{
    test::TempDir dir;
    const std::string file = dir.File("shop.db");
    std::vector<QString> statements = {
        QStringLiteral("CREATE TABLE sales (id INTEGER, name TEXT, amount REAL, price NUMERIC, note TEXT)"),
    };
    double sum = 0;
    for (int i = 1; i <= 10000; ++i) {
        const double amount = i * 0.25;
        sum += amount;
        statements.push_back(QStringLiteral("INSERT INTO sales VALUES (%1, '货品%1', %2, %1.5, %3)")
                                 .arg(i)
                                 .arg(amount)
                                 .arg(i % 3 == 0 ? QStringLiteral("NULL") : QStringLiteral("'a,\"b\"'")));
    }
    Execute(
        QStringLiteral("QSQLITE"),
        [&](QSqlDatabase& db) { db.setDatabaseName(QString::fromStdString(file)); }, statements);
    const std::string url = "sqlite:" + file;

    const QueryResult all = Query(url, "SELECT id, name AS 名称, amount, price, note FROM sales ORDER BY id");
    ASSERT_EQ(all.message, "");
    EXPECT_EQ(all.headings, (std::vector<std::string> { "id", "名称", "amount", "price", "note" }));
    ASSERT_EQ(all.rows.size(), 10000u);
    EXPECT_EQ(all.rows[2], (std::vector<std::string> { "3", "货品3", "0.75", "3.5", "" }));
    EXPECT_EQ(
        all.rows[9999], (std::vector<std::string> { "10000", "货品10000", "2500", "10000.5", "a,\"b\"" }));
    EXPECT_DOUBLE_EQ(all.totals[2], sum);
    EXPECT_DOUBLE_EQ(all.totals[0], 50005000.0);

    ExpectValues(url,
        {
            { "42", "42" },
            { "-7.25", "-7.25" },
            { "0.1 + 0.2", "0.3" },
            { "-2.0 / 3", "-0.666666666666667" },
            { "123456789012.5", "123456789012.5" },
            { "1e20", "1e+20" },
            { "NULL", "" },
            { "'two\nlines'", "two\nlines" },
            { "'汉字'", "汉字" },
            { "X'E4B8AD'", "中" },
            { "X'FF00'", "\\xff00" },
            { "X'4100'", "\\x4100" },
            { "date('2024-03-05')", "2024-03-05" },
        });
    EXPECT_EQ(Query(url, Utf8ToGbk("SELECT '汉字' AS 名称")).rows, (Table { { "汉字" } }));
    // One column of empty values keeps its rows.
    EXPECT_EQ(Query(url, "SELECT NULL FROM sales LIMIT 3").rows, (Table { { "" }, { "" }, { "" } }));

    const test::FullDisk disk;
    struct Fault {
        const char* name;
        std::string url, sql, message;
        std::string tmpdir; // the temporary folder, when not the usual one
    };
    const std::vector<Fault> faults = {
        { "missing file", "sqlite:" + dir.File("none.db"), "SELECT 1",
            "数据库文件“" + dir.File("none.db") + "”不存在", "" },
        { "a folder", "sqlite:" + dir.Path(), "SELECT 1", "“" + dir.Path() + "”是一个文件夹，不是数据库文件",
            "" },
        { "SQL error", url, "SELEC 1", "查询出错：near \"SELEC\": syntax error", "" },
        { "missing table", url, "SELECT * FROM nope", "查询出错：no such table: nope", "" },
        { "a write refused", url, "DELETE FROM sales", "查询出错：attempt to write a readonly database", "" },
        { "no result columns", url, "PRAGMA foreign_keys = ON",
            "查询没有结果：只有取出数据的查询（例如 SELECT）才能作为报表的数据", "" },
        { "not a database", "sqlite:" + dir.File("plain.txt"), "SELECT * FROM sales",
            "查询出错：file is not a database", "" },
        { "a text GBK cannot hold", url, "SELECT name AS 名称 FROM sales WHERE id < 12 UNION ALL SELECT '😀'",
            "查询结果第12行“名称”列：有GBK不能表示的文字", "" },
        { "no temporary folder", url, "SELECT 1",
            "查询结果无法写入临时文件夹“" + dir.File("gone") + "”：文件夹不存在，也无法建立",
            dir.File("gone") },
        { "full disk", url, "SELECT * FROM sales",
            "查询结果无法写入临时文件夹“" + disk.Path().toStdString() + "”：磁盘已满",
            disk.Path().toStdString() },
    };
    test::Write(dir.File("plain.txt"), std::string(2000, 'x'));
    ASSERT_TRUE(qgetenv("TMPDIR").isEmpty());
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        if (f.name == std::string("full disk") && !disk.Mounted()) {
            std::cerr << "full disk left out: " << disk.Why().toStdString() << "\n";
            continue;
        }
        if (!f.tmpdir.empty())
            qputenv("TMPDIR", QByteArray::fromStdString(f.tmpdir));
        EXPECT_EQ(Query(f.url, f.sql).message, f.message);
        if (!f.tmpdir.empty())
            qunsetenv("TMPDIR");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("none.db")));
    // No spooled file is left behind.
    if (disk.Mounted()) {
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral(".filler") });
    }
}

// A PostgreSQL server of the test's own: a cluster in a temporary folder,
// listening only on a Unix socket there, password checked by SCRAM.
class PostgresTest : public ::testing::Test {
protected:
    static inline const std::string kPassword = "s3cret pw";

    static void SetUpTestSuite()
    {
        bin_ = FindBin();
        if (bin_.isEmpty())
            return;
        dir_ = new test::TempDir("quillet-pg");
        test::Write(dir_->File("pw"), kPassword + "\n");
        if (::geteuid() == 0) // the server refuses to run as root
            QProcess::execute(QStringLiteral("chown"),
                { QStringLiteral("-R"), QStringLiteral("nobody:nogroup"),
                    QString::fromStdString(dir_->Path()) });
        port_ = FreePort(); // names the socket; no one else can be on it
        const QString data = QString::fromStdString(dir_->File("data"));
        started_ = Run(QStringLiteral("initdb"),
                       { QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("quillet"),
                           QStringLiteral("--auth=scram-sha-256"),
                           QStringLiteral("--pwfile=") + QString::fromStdString(dir_->File("pw")),
                           QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C") })
            && Run(QStringLiteral("pg_ctl"),
                { QStringLiteral("-D"), data, QStringLiteral("-l"), QString::fromStdString(dir_->File("log")),
                    QStringLiteral("-w"), QStringLiteral("-o"),
                    QStringLiteral("-k %1 -c listen_addresses='' -p %2")
                        .arg(QString::fromStdString(dir_->Path()))
                        .arg(port_),
                    QStringLiteral("start") });
        if (!started_)
            return;
        Execute(QStringLiteral("QPSQL"),
            [](QSqlDatabase& db) {
                db.setHostName(QString::fromStdString(dir_->Path()));
                db.setPort(port_);
                db.setUserName(QStringLiteral("quillet"));
                db.setPassword(QString::fromStdString(kPassword));
                db.setDatabaseName(QStringLiteral("postgres"));
            },
            { QStringLiteral("CREATE TABLE sales (id int, amount numeric(12,2))"),
                QStringLiteral("INSERT INTO sales SELECT i, i * 1.25 FROM generate_series(1, 1000) AS i") });
    }
    static void TearDownTestSuite()
    {
        if (started_)
            Run(QStringLiteral("pg_ctl"),
                { QStringLiteral("-D"), QString::fromStdString(dir_->File("data")), QStringLiteral("-m"),
                    QStringLiteral("immediate"), QStringLiteral("stop") });
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override
    {
        if (bin_.isEmpty())
            GTEST_SKIP() << "PostgreSQL is not installed (initdb, pg_ctl)";
        ASSERT_TRUE(started_) << "the PostgreSQL server did not start; see its log";
    }

    // The address of the server with the socket folder percent-encoded.
    static std::string Url(const std::string& password = kPassword)
    {
        const QString folder
            = QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(dir_->Path())));
        return "postgresql://quillet:"
            + QUrl::toPercentEncoding(QString::fromStdString(password)).toStdString() + "@"
            + folder.toStdString() + ":" + std::to_string(port_) + "/postgres";
    }

    static int FreePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        socklen_t size = sizeof address;
        int port = 54329;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0
            && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
        if (fd >= 0)
            ::close(fd);
        return port;
    }

    static QString FindBin()
    {
        const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
        if (!initdb.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("pg_ctl")).isEmpty())
            return QFileInfo(initdb).absolutePath();
        const QStringList versions
            = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& version : versions) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/") + version + QStringLiteral("/bin");
            if (QFileInfo::exists(bin + QStringLiteral("/initdb"))
                && QFileInfo::exists(bin + QStringLiteral("/pg_ctl")))
                return bin;
        }
        return {};
    }

    // A server program, as nobody when the test runs as root.
    static bool Run(const QString& program, QStringList arguments)
    {
        QString command = bin_ + QLatin1Char('/') + program;
        if (::geteuid() == 0) {
            arguments.prepend(command);
            arguments = QStringList { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                QStringLiteral("--clear-groups") }
                + arguments;
            command = QStringLiteral("setpriv");
        }
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(dir_->Path()));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(command, arguments);
        const bool done = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
        if (!done)
            std::cerr << program.toStdString() << ": " << process.readAll().toStdString() << "\n";
        return done;
    }

    static inline QString bin_;
    static inline test::TempDir* dir_ = nullptr;
    static inline int port_ = 0;
    static inline bool started_ = false;
};

TEST_F(PostgresTest, TypesThroughTheSocketGivenEitherWay)
{
    const std::vector<ValueCase> cases = {
        { "42::int4", "42" },
        { "9000000000::int8", "9000000000" },
        { "-3::int2", "-3" },
        { "1.5::float8", "1.5" },
        { "0.1::float4", "0.1" },
        { "1e-9::float8", "1e-09" },
        { "1234.50::numeric(10,2)", "1234.50" },
        { "12345678901234567890.123::numeric", "12345678901234567890.123" },
        { "DATE '2024-03-05'", "2024-03-05" },
        { "TIMESTAMP '2024-03-05 13:04:05'", "2024-03-05 13:04:05" },
        { "TIME '07:08:09'", "07:08:09" },
        { "true", "是" },
        { "false", "否" },
        { "NULL::text", "" },
        { "'汉字, \"引号\"'::text", "汉字, \"引号\"" },
        { "'\\x4142'::bytea", "AB" },
    };
    {
        SCOPED_TRACE("socket folder percent-encoded as the host");
        ExpectValues(Url(), cases);
    }
    {
        SCOPED_TRACE("socket folder as a parameter");
        ExpectValues("postgresql://quillet:"
                + QUrl::toPercentEncoding(QString::fromStdString(kPassword)).toStdString() + "@localhost:"
                + std::to_string(port_) + "/postgres?host=" + dir_->Path() + "&sslmode=disable",
            cases);
    }
    const QueryResult sales = Query(Url(), "SELECT id, amount FROM sales ORDER BY id");
    ASSERT_EQ(sales.message, "");
    ASSERT_EQ(sales.rows.size(), 1000u);
    EXPECT_EQ(sales.rows[999], (std::vector<std::string> { "1000", "1250.00" }));
    EXPECT_DOUBLE_EQ(sales.totals[1], 1.25 * 500500);
}

TEST_F(PostgresTest, FaultsCarryTheServersReason)
{
    test::TempDir empty("quillet-pg-none");
    struct Fault {
        const char* name;
        std::string url, sql;
        std::string start, reason; // the message's start, and a part of the server's reason
    };
    const std::vector<Fault> faults = {
        { "wrong password", Url("wrong"), "SELECT 1", "连接数据库失败：", "password authentication failed" },
        { "SQL error", Url(), "SELEC 1", "查询出错：", "syntax error at or near \"SELEC\"" },
        { "missing table", Url(), "SELECT * FROM nope", "查询出错：", "relation \"nope\" does not exist" },
        { "a write refused", Url(), "DELETE FROM sales", "查询出错：", "read-only transaction" },
        { "error while the rows come", Url(), "SELECT 1 / (500 - i) FROM generate_series(1, 1000) AS i",
            "查询出错：", "division by zero" },
        { "no server at the socket",
            "postgresql://quillet@"
                + QUrl::toPercentEncoding(QString::fromStdString(empty.Path())).toStdString() + "/postgres",
            "SELECT 1", "连接数据库失败：", "No such file or directory" },
    };
    // The client library words its own reasons in the locale's language (the
    // tests run under a Chinese one): the reasons above are its English.
    const char* was = std::getenv("LANGUAGE");
    const std::optional<std::string> language = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("LANGUAGE", "en", 1);
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        const std::string message = Query(f.url, f.sql).message;
        EXPECT_TRUE(message.starts_with(f.start)) << message;
        EXPECT_NE(message.find(f.reason), std::string::npos) << message;
        EXPECT_EQ(message.find(kPassword), std::string::npos) << message;
    }
    if (language)
        setenv("LANGUAGE", language->c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

} // namespace
} // namespace quillet
