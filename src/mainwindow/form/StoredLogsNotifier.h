#pragma once

#include <QObject>

// Tells the pages that show stored logs that the stored logs changed. Whoever stores or
// deletes logs (a download, the automatic download, the import of the image on disk, a
// deletion on the Data page) calls notifyChanged() on the one notifier of the window; each
// page decides what that means for it (the Data page builds its tree afresh when it is next
// shown). The window's start and every re-initialisation say so too, since the tree is built
// from scratch then.
class StoredLogsNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void notifyChanged() { Q_EMIT storedLogsChanged(); }

Q_SIGNALS:
    void storedLogsChanged();
};
