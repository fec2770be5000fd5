#include "booking/MediaChoices.h"

#include "booking/Chooser.h"
#include "booking/SendWaiting.h"
#include "clientlib/SessionContext.h"
#include "platform/Boxes.h"

namespace {

/// The only row, or the one that the operator picks by the text of its tag.
std::optional<Message> chooseRow(const Rows& rows, Tag shown, Choice choice) {
    for (const Message& row : rows)
        choice.options.append({{row.text(shown)}});
    const auto index = rows.size() == 1 ? 0 : choose(choice);
    return index ? std::optional(rows[*index]) : std::nullopt;
}

} // namespace

bool ChooseMediaType(MediaItem& item) {
    const bool failed = sendWaiting("GMTYP") != Status::Ok;
    const Rows types = gRequest.Rows("MTID");
    if (failed || types.isEmpty()) {
        showInformation(failed ? "Could not retrieve available media item types."
                               : "No media types defined.  Cannot book!");
        return false;
    }
    const auto type = chooseRow(types, "MTY",
                                {.windowName = "frmSelectMediaType",
                                 .title = "Select Desired Media Type",
                                 .subject = Choice::Subject{"Title:", "txtTitle", item.Title},
                                 .listName = "lstMediaTypes",
                                 .canCancel = false});
    if (type) {
        item.MediaTypeId = type->number("MTID");
        item.MediaType = type->text("MTY");
    }
    return item.HasMediaType();
}

bool chooseTitle(MediaItem& item, const Rows& titles) {
    const auto title = chooseRow(titles, "TITL",
                                 {.windowName = "frmMultBibs",
                                  .title = "Select the Bibliographic Record for the desired item",
                                  .listName = "lstBibs",
                                  .fontName = gSession.DisplayFontName()});
    if (title) {
        item.BibId = title->number("BI");
        item.Title = title->text("TITL");
    }
    return title.has_value();
}

bool ConfirmItemAlertStatus(const QString& title, const QString& alerts) {
    return alerts.isEmpty() || askYesNo("The selected item, " + title + ", has an alert status of " + alerts +
                                        "\nDo you wish to continue?");
}
