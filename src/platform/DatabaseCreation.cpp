#include "DatabaseCreation.h"

#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseSchema.h"

void modMain::CreateNewDatabase(const QString &path)
{
    if (Database::exists(path))
        return;
    Database db;
    try {
        db.create(path, [](Database &newDb) {
            for (const DatabaseSchema::Table &table : DatabaseSchema::tables())
                newDb.execute(DatabaseSchema::createStatement(table));
            for (const QString &index : DatabaseSchema::indexStatements())
                newDb.execute(index);
        });
    } catch (const DatabaseError &e) {
        // Someone else put a file there meanwhile: it stays as it is, as when it was there first.
        if (e.kind() == DatabaseError::Kind::Exists)
            return;
        throw;
    }
    db.close();
}
