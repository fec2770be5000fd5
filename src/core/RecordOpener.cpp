#include "core/RecordOpener.h"

#include "clientlib/ServerRequest.h"
#include "core/RecordWindow.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "core/Wiring.h"

namespace {

RecordType fetchType(RecordKind kind, int id) {
    const bool isRoom = kind == KindRoom;
    gRequest.SetField(isRoom ? "RID" : "EID", id);
    sendOrShowError(isRoom ? "GETRTN" : "GETEGTN");
    return {gRequest.GetFieldLong(isRoom ? "RTI" : "ETI"), gRequest.GetField(isRoom ? "RTY" : "ETY")};
}

RecordWindow* loadWindow(Opening opening) {
    const auto make = gWiring.recordWindows.find(opening.kind);
    if (make == gWiring.recordWindows.end())
        return nullptr;
    RecordWindow& window = make->second();
    return window.loadWith(std::move(opening)) ? &window : nullptr;
}

} // namespace

RecordWindow* OpenEntityWindow(RecordKind kind, int id, OpenOptions options) {
    const WaitAll wait;
    if (id != kNewRecord && hasTypes(kind))
        gOpenType[kind] = fetchType(kind, id);

    RecordWindow* const found = options.isCopy ? nullptr : findEntityWindow(kind, id);
    RecordWindow* const window = found ? found : loadWindow({std::move(options), kind, id, gOpenType[kind]});
    EndWaitAll();
    if (!window)
        return nullptr;

    if (found)
        window->setWindowState(Qt::WindowNoState);
    window->showModeless();
    if (!found)
        window->opened();
    return window;
}

void CloseEntityWindow(RecordKind kind, int id) {
    const WaitAll wait;
    if (RecordWindow* window = findEntityWindow(kind, id))
        window->discard();
}

RecordWindow* findEntityWindow(RecordKind kind, int id) {
    for (Form* form : Form::loaded()) {
        auto* window = dynamic_cast<RecordWindow*>(form);
        if (window && window->isSaved() && window->recordId() == id && window->opening().kind == kind &&
            !window->opening().forPrinting)
            return window;
    }
    return nullptr;
}

void printRecord(RecordKind kind, int id) {
    const WaitAll wait;
    const RecordType type = hasTypes(kind) ? fetchType(kind, id) : RecordType{};
    if (RecordWindow* window = loadWindow({{}, kind, id, type, true})) {
        window->printDetail();
        window->discard();
    }
}
