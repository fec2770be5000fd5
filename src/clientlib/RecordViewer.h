#pragma once

class ServerRequest;

/// The two kinds of record in the library's catalogue.
enum class CatalogueRecord { Bibliographic = 1, Holdings = 2 };

/// Shows a record of the catalogue.
class RecordViewer {
public:
    /// Shows it modally, or says that it cannot be read. The request object keeps its last reply.
    static void ShowRecord(int id, CatalogueRecord kind, ServerRequest& request);
};
