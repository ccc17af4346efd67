#pragma once

#include <QString>

// A folder that a benchmark keeps its data in and may empty and fill again: one it made
// itself (it holds the benchmark's mark, a file of the given name), or one that is empty or
// missing. A folder that holds anything else, such as a folder of the user's named by mistake
// on the command line, is never emptied.
class BenchFolder
{
public:
    // Makes `path` an empty folder holding only an empty mark file `markName`, which the
    // benchmark may write what it made into. False with the reason in `error` when the folder
    // holds anything without the mark, or cannot be emptied or made.
    static bool makeEmpty(const QString &path, const QString &markName, QString &error);
};
