#include "column_value.h"
#include "name_list_model.h"
#include "register.h"
#include "register_copy.h"
#include "schema.h"
#include "statement.h"
#include "store_fixture.h"

#include <QTest>

namespace {

// Every row of every table as text, values typed by their columns and the
// rows sorted here, so that two engines' registers compare equal exactly
// when their contents are.
QStringList contentsOf(const QString& where) {
    Connection connection(QStringLiteral("contents"));
    connection.open(where);
    QStringList contents;
    for (const TableDefinition& table : storeTables()) {
        const QStringList columns = tableColumns(table.name);
        QSqlQuery rows = runStatement(connection.database(),
                                      QStringLiteral("SELECT %1 FROM %2")
                                          .arg(columns.join(QStringLiteral(", ")), table.name));
        QStringList lines;
        while (rows.next()) {
            QStringList values;
            for (int i = 0; i < columns.size(); ++i) {
                const Variant value = storedValue(columns.at(i), rows.value(i));
                values.append(value.isNull() ? QStringLiteral("<null>") : value.toText());
            }
            lines.append(table.name + QLatin1Char('|') + values.join(QLatin1Char('|')));
        }
        lines.sort();
        contents += lines;
    }
    return contents;
}

// A register with what a copy can get wrong: exact decimals, unset
// particulars, text with quotes, a deleted key leaving a gap, and a table.
void fillSample(const QString& where) {
    Connection connection(QStringLiteral("sample"));
    connection.open(where);
    const Register store(connection);
    const qint64 port = store.insertPort(
        {0, QStringLiteral("O'Brien's Quay"), QStringLiteral("Cork"), QStringLiteral("Ireland")});
    ShipRecord ship;
    ship.name = QStringLiteral("Gap");
    store.deleteShip(store.insertShip(ship));
    ship.name = QStringLiteral("Exact");
    ship.lbp = Decimal::fromText(QStringLiteral("182.50"));
    ship.lightShip = Decimal::fromText(QStringLiteral("8123.456789012345678901"));
    ship.portOfRegistry = port;
    ShipTable table;
    table.shipID = int(store.insertShip(ship));
    table.declaration.density = Decimal::fromText(QStringLiteral("1.025"));
    for (const char* draft : {"5.00", "5.01"}) {
        TableRow row;
        row[TableColumn::Draft] = Decimal::fromText(QString::fromLatin1(draft));
        row[TableColumn::Displacement] = Decimal::fromText(QStringLiteral("20000.5"));
        table.rows.append(row);
    }
    store.insertShipTable(table);
}

} // namespace

// The register on a PostgreSQL server: made and copied by calvane-makedb's
// store functions, reached only by address, and read-only for a role that
// may only read.
class TestSharedRegister : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void copiesToTheServerAndBackUnchanged();
    void copyIntoARegisterIsRefused();
    void addressesThatAreRefused_data();
    void addressesThatAreRefused();
    void aReadOnlyRoleReadsButCannotChange();
    void aServerThatWentAwayIsSaidAndReopened();
    void listsFollowAnotherSurveyorsChanges();

private:
    PrivatePostgres* m_server = nullptr;
};

void TestSharedRegister::initTestCase() {
    m_server = &PrivatePostgres::instance();
    if (!m_server->problem().isEmpty())
        QSKIP(qPrintable(m_server->problem()));
}

void TestSharedRegister::cleanup() {
    gcnnStore.reset();
}

void TestSharedRegister::copiesToTheServerAndBackUnchanged() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("DS.dat"));
    createDatabase(file);
    fillSample(file);
    const QString server = m_server->address(m_server->newDatabase());
    const QString back = folder.filePath(QStringLiteral("back.dat"));

    const QList<TableCount> counts = copyRegister(file, server);
    copyRegister(server, back);

    const QStringList original = contentsOf(file);
    QCOMPARE(contentsOf(server), original);
    QCOMPARE(contentsOf(back), original);
    QCOMPARE(counts.size(), storeTables().size());
    QCOMPARE(counts.at(1).table, QStringLiteral("Ship"));
    QCOMPARE(counts.at(1).rows, 2);
    // New keys follow the copied ones on both engines, past a deleted one.
    for (const QString& where : {server, back}) {
        Connection connection(QStringLiteral("after"));
        connection.open(where);
        QCOMPARE(Register(connection).insertShip(ShipRecord{}), 4);
    }
}

void TestSharedRegister::copyIntoARegisterIsRefused() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("DS.dat"));
    createDatabase(file);
    const QString server = m_server->address(m_server->newDatabase());
    createDatabase(server);
    const QStringList before = contentsOf(server);
    QCOMPARE(errorOf([&] { copyRegister(file, server); }), int(ErrorCode::StoreFailure));
    QCOMPARE(contentsOf(server), before);
    // A copy that fails part way leaves no file behind.
    const QString target = folder.filePath(QStringLiteral("target.dat"));
    QCOMPARE(errorOf([&] { copyRegister(folder.filePath(QStringLiteral("none.dat")), target); }),
             int(ErrorCode::StoreFailure));
    QVERIFY(!QFile::exists(target));
}

// clang-format off
void TestSharedRegister::addressesThatAreRefused_data() {
    QTest::addColumn<QString>("address"); // %1: the private server's socket folder
    QTest::addColumn<QString>("said");
    QTest::newRow("password in the address") << "postgresql://calvane:secret@localhost/postgres?host=%1" << "holds a password";
    QTest::newRow("password as an option") << "postgresql://calvane@localhost/postgres?host=%1&password=secret" << "holds a password";
    QTest::newRow("no database") << "postgresql://calvane@localhost/?host=%1" << "names no database";
    QTest::newRow("a database without the tables") << "postgresql://calvane@localhost/postgres?host=%1" << "cannot be opened: ";
    QTest::newRow("no such database") << "postgresql://calvane@localhost/nothing?host=%1" << "\"nothing\" does not exist";
}
// clang-format on

void TestSharedRegister::addressesThatAreRefused() {
    QFETCH(QString, address);
    QFETCH(QString, said);
    const QString socketFolder =
        QUrl(m_server->address(QStringLiteral("x"))).query(QUrl::FullyDecoded).section(u'=', 1);
    Connection connection(QStringLiteral("refused"));
    try {
        connection.open(address.arg(socketFolder));
        QFAIL("the address was opened");
    } catch (const ProgramError& error) {
        QVERIFY2(error.description().contains(said), qPrintable(error.description()));
        // A password never reaches a message.
        QVERIFY(!error.description().contains(QStringLiteral("secret")));
    }
    QVERIFY(!connection.isOpen());
}

void TestSharedRegister::aReadOnlyRoleReadsButCannotChange() {
    const QString database = m_server->newDatabase();
    createDatabase(m_server->address(database));
    for (const char* grant : {"CREATE ROLE surveyor_readonly LOGIN",
                              "GRANT SELECT ON ALL TABLES IN SCHEMA public TO surveyor_readonly"})
        QCOMPARE(m_server->administer(QString::fromLatin1(grant), database), QString());
    Connection connection(QStringLiteral("reader"));
    connection.open(m_server->address(database, QStringLiteral("surveyor_readonly")));
    const Register store(connection);
    const std::optional<ShipRecord> ship = store.ship(1);
    QVERIFY(ship);
    QCOMPARE(ship->name, QStringLiteral("Coral Meridian"));
    QVERIFY(!store.surveyTable(1));
    QCOMPARE(errorOf([&] { store.updateShip(*ship); }), int(ErrorCode::StoreFailure));
    QCOMPARE(errorOf([&] { store.insertPort({}); }), int(ErrorCode::StoreFailure));
}

void TestSharedRegister::aServerThatWentAwayIsSaidAndReopened() {
    const QString address = m_server->address(m_server->newDatabase());
    createDatabase(address);
    Connection connection(QStringLiteral("office"));
    connection.open(address);
    const Register store(connection);
    QCOMPARE(store.ports().size(), 1);
    QVERIFY(m_server->stop());
    const int failed = errorOf([&] { store.ports(); });
    QVERIFY(m_server->start());
    QCOMPARE(failed, int(ErrorCode::StoreFailure));
    connection.open(connection.connectionText());
    QCOMPARE(store.ports().size(), 1);
}

// One surveyor's list, another's changes: the list grows and shrinks, and a
// row a view holds stays on its ship, or goes with it.
void TestSharedRegister::listsFollowAnotherSurveyorsChanges() {
    const QString address = m_server->address(m_server->newDatabase());
    createDatabase(address);
    Connection mine(QStringLiteral("mine")), theirs(QStringLiteral("theirs"));
    mine.open(address);
    theirs.open(address);
    const Register other(theirs);
    ShipRecord ship;
    ship.name = QStringLiteral("Moana");
    const qint64 held = other.insertShip(ship);
    NameListModel list;
    list.load(mine, NameList::ships());
    const int before = list.rowCount();
    const QPersistentModelIndex current = list.index(list.rowOfKey(held));
    QCOMPARE(current.data(Qt::UserRole).toLongLong(), held);

    ship.name = QStringLiteral("Aurora");
    const qint64 added = other.insertShip(ship);
    QTRY_COMPARE(list.rowCount(), before + 1);
    QCOMPARE(list.keyAt(current.row()), held);
    QCOMPARE(list.rowOfKey(added), 0);

    other.deleteShip(held);
    QTRY_COMPARE(list.rowCount(), before);
    QVERIFY(!current.isValid());
}

QTEST_MAIN(TestSharedRegister)
#include "test_shared_register.moc"
