// The document file: one archive member per stored window, in the order of
// the main window's window list; the archive lists them newest first, and an
// open rebuilds them in that listing order.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "app/document/window_store.h"

namespace tarvo::document {

struct BuiltDocument {
    QByteArray bytes;
    int storedWindows = 0;
};

// One window as a document keeps it: its kind and caption, and its parts in
// the order of its kind's layout.
struct StoredWindow {
    WindowKind kind;
    QString caption;
    std::vector<QByteArray> parts;
};

// The document of windows already stored (load order): one member each,
// named after its kind and caption, its parts nested in an archive of their
// own when there are several. nullopt with an error text for a kind that
// documents do not keep or parts that do not match its layout.
std::optional<BuiltDocument> buildDocumentFromParts(const std::vector<StoredWindow>& windows,
                                                    QString* error = nullptr);

// The document of the windows (load order). Windows of kinds that documents
// do not store are skipped. nullopt with an error text when a window of a
// stored kind cannot be stored (its kind has no registered store, or its
// store fails), so that no window is silently left out.
std::optional<BuiltDocument> buildDocument(const std::vector<ChildWindow*>& windows,
                                           QString* error = nullptr);

// A window read from a document, ready to be created.
struct PendingWindow {
    WindowKind kind;
    QString caption;
    WindowBuilder build;
};

// Checks a whole document: the archive, every member name, every nested
// archive and every part. The windows in rebuild order, or nullopt with an
// error text; nothing is created either way. Members whose kind digit stands
// for no stored window (3, 9) rebuild nothing.
std::optional<std::vector<PendingWindow>> parseDocument(const QByteArray& bytes,
                                                        QString* error = nullptr);

}  // namespace tarvo::document
