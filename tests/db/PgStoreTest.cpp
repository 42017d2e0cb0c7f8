#include "db/DbError.h"
#include "db/Schema.h"
#include "support/Raised.h"
#include "support/TempPgStore.h"

#include <gtest/gtest.h>

using namespace vanta;
using db::DbError;

namespace {

using test::errorNumber;

} // namespace

// The same tables, names and column order as the file store, so positional
// reads and SELECT * keep working; the server's row number stays hidden.
TEST(PgStore, SchemaMatchesTheFileStore)
{
    VANTA_REQUIRE_PG_SERVER();
    test::TempPgStore ts;
    auto &conn = ts.db().connection();
    EXPECT_EQ(conn.engine(), db::Connection::Engine::Server);
    for (const db::TableDef &t : db::storeTables()) {
        QStringList names;
        for (const db::ColumnDef &c : t.columns)
            names << c.name;
        EXPECT_EQ(conn.tableColumns(t.name), t.createdByRegister ? QStringList() : names) << t.name.toStdString();
    }
    EXPECT_EQ(conn.columnType("Items", "LIST PRICE"), "FLOAT");
    EXPECT_EQ(conn.columnType("items", "hidden"), "BOOLEAN");
    auto rs = ts.db().openQuery("SELECT * FROM customers");
    EXPECT_EQ(rs.fieldCount(), db::findTable("Customers")->columns.size());
    EXPECT_EQ(rs.fieldName(6), "state");
}

TEST(PgStore, RecordsetReadsAndWritesAsOnTheFileStore)
{
    VANTA_REQUIRE_PG_SERVER();
    test::TempPgStore ts;
    for (int i : {5, 3, 9}) {
        auto rs = ts.db().openTable("items");
        rs.addNew();
        rs.setField("item index", i);
        rs.setField("Name", QString("Item %1").arg(i));
        rs.setField("list price", 1.1);
        rs.setField("Hidden", i == 3);
        rs.update();
    }
    // The item numbers in table order, the order rows were added.
    const auto stored = [&] {
        QList<int> out;
        for (auto all = ts.db().openTable("Items"); !all.eof(); all.moveNext())
            out << db::asLong(all.field("Item Index"));
        return out;
    };
    EXPECT_EQ(ts.db().openTable("Items").recordCount(), 3);
    EXPECT_EQ(stored(), (QList<int>{5, 3, 9}));

    auto rs = ts.db().openTable("Items");
    rs.setIndex("Item Index");
    ASSERT_TRUE(rs.seek(3));
    EXPECT_EQ(rs.text("NAME"), "Item 3");
    EXPECT_TRUE(db::asBool(rs.field("hidden")));
    EXPECT_EQ(rs.field("list price").toDouble(), double(1.1f)); // single precision as stored
    EXPECT_TRUE(rs.field("desc short").isNull());
    rs.edit();
    rs.setField("qty", 4);
    rs.update();
    rs.edit(); // the same row again after its update
    rs.setField("qty", 6);
    rs.update();
    EXPECT_EQ(ts.db().scalar("SELECT qty FROM items WHERE \"item index\" = ?", {3}).toDouble(), 6.0);
    EXPECT_FALSE(rs.seek(99));
    EXPECT_TRUE(rs.noMatch());

    // Update keeps table order; delete removes just the row.
    ASSERT_TRUE(rs.seek(5));
    rs.remove();
    EXPECT_EQ(stored(), (QList<int>{3, 9}));

    // Case-blind order and search, as NOCASE and LIKE give on the file store.
    ts.db().execute("INSERT INTO States (state) VALUES (?), (?), (?)", {"b", "A", "c"});
    QStringList states;
    for (auto q = ts.db().openQuery("SELECT * FROM \"States\" ORDER BY \"state\" COLLATE NOCASE"); !q.eof();
         q.moveNext())
        states << q.text("state");
    EXPECT_EQ(states, (QStringList{"A", "b", "c"}));
    EXPECT_EQ(ts.db().scalar("SELECT count(*) FROM Items WHERE Name LIKE ?", {"item%"}).toInt(), 2);
    EXPECT_EQ(ts.db().scalar("SELECT EXISTS(SELECT 1 FROM Items WHERE qty = ?)", {6}).toInt(), 1);
}

TEST(PgStore, TransactionsRollBackUnlessCommitted)
{
    VANTA_REQUIRE_PG_SERVER();
    test::TempPgStore ts;
    {
        db::Transaction tx(ts.db().connection());
        ts.db().execute("INSERT INTO \"PayTypes\" (id, paytype) VALUES (?, ?)", {1, "Cash"});
    }
    EXPECT_EQ(ts.db().scalar("SELECT count(*) FROM PayTypes").toInt(), 0);
    db::Transaction tx(ts.db().connection());
    ts.db().execute("INSERT INTO \"PayTypes\" (id, paytype) VALUES (?, ?)", {1, "Cash"});
    // Another connection does not see uncommitted rows.
    EXPECT_EQ(ts.store->separateConnection().scalar("SELECT count(*) FROM PayTypes").toInt(), 0);
    tx.commit();
    EXPECT_EQ(ts.store->separateConnection().scalar("SELECT count(*) FROM PayTypes").toInt(), 1);
    // A failed statement inside a transaction fails its commit too.
    db::Transaction broken(ts.db().connection());
    EXPECT_NE(errorNumber([&] { ts.db().execute("INSERT INTO \"PayTypes\" (id) VALUES (?)", {"x"}); }), 0);
    EXPECT_NE(errorNumber([&] { broken.commit(); }), 0);
}

TEST(PgStore, CreateRefusesADatabaseThatHoldsAStore)
{
    VANTA_REQUIRE_PG_SERVER();
    test::TempPgStore ts;
    const test::Raised r = test::raised([&] { db::Store::create(ts.address); });
    EXPECT_TRUE(r.text.contains("already holds a store")) << "a second store was created over the first? "
                                                          << r.text.toStdString();
}

// Another host only over TLS; a password never in the address.
TEST(PgStore, AddressesThatMustNotBeUsed)
{
    const auto refusal = [](const QString &address) { return test::raised([&] { db::Store s(address); }); };
    test::Raised r = refusal("postgresql://pos@store.example.com/shop?sslmode=disable");
    EXPECT_EQ(r.number, db::ErrStoreAddress);
    EXPECT_TRUE(r.text.contains("must be encrypted (sslmode=require)")) << r.text.toStdString();
    r = refusal("postgresql://pos:secret@localhost/shop");
    EXPECT_EQ(r.number, db::ErrStoreAddress);
    EXPECT_TRUE(r.text.contains("must not hold the password")) << r.text.toStdString();
    EXPECT_FALSE(r.text.contains("secret"));
    EXPECT_TRUE(db::Store::isServerAddress("postgresql://pos@host/shop"));
    EXPECT_FALSE(db::Store::isServerAddress("/home/shop/data"));
}

// A server that goes away: statements fail as a lost connection, and the
// same connection works again once the server is back, whether or not it
// was used while the server was away.
TEST(PgStore, ReconnectsWhenTheServerIsBack)
{
    VANTA_REQUIRE_PG_SERVER();
    test::TempPgStore ts;
    ts.db().execute("INSERT INTO \"PayTypes\" (id, paytype) VALUES (?, ?)", {1, "Cash"});
    auto *server = test::PgServer::shared();
    ASSERT_TRUE(server->stop());
    EXPECT_EQ(errorNumber([&] { ts.db().scalar("SELECT count(*) FROM PayTypes"); }), db::ErrServerGone);
    ASSERT_TRUE(server->start());
    EXPECT_EQ(ts.db().scalar("SELECT count(*) FROM PayTypes").toInt(), 1);
    auto rs = ts.db().openTable("PayTypes");
    rs.setIndex("id");
    EXPECT_TRUE(rs.seek(1));

    // Restarted while the connection sat idle: the next transaction begins
    // on a new connection instead of failing on the dead one.
    ASSERT_TRUE(server->stop());
    ASSERT_TRUE(server->start());
    {
        db::Transaction tx(ts.db().connection());
        ts.db().execute("INSERT INTO \"PayTypes\" (id, paytype) VALUES (?, ?)", {2, "Check"});
        tx.commit();
    }
    EXPECT_EQ(ts.db().scalar("SELECT count(*) FROM PayTypes").toInt(), 2);

    // A statement first prepared after a restart the connection slept through.
    ASSERT_TRUE(server->stop());
    ASSERT_TRUE(server->start());
    EXPECT_EQ(ts.db().scalar("SELECT max(id) FROM PayTypes").toInt(), 2);
}
