#pragma once

#include <QString>

namespace setup {

struct Outcome {
    bool ok = false;
    QString message;
};

inline const QString kDefaultHomePage = QStringLiteral("https://www.quillfen.example/index.html");

// The installer step: makes silo/yield.mgr in `programFolder`, encrypted with a password
// generated for this installation, with its tables and pick lists, and writes that password
// to furrowmark.ini (readable by its owner only). An existing database is never touched.
Outcome installDatabase(const QString& programFolder, const QString& homePage = kDefaultHomePage);

// The install's move of an earlier program folder: copies the database of
// `earlierFolder` and the settings file that opens it into `programFolder`, which has no
// database yet. The earlier folder is left as it is; an existing database is never touched.
Outcome copyRecords(const QString& earlierFolder, const QString& programFolder);

}  // namespace setup
