// The catalogue of Corvane_error_dlgs_1.h: its table, made from the rows of message_rows.h,
// and the look-ups by name and by identifier.
#include "runtime2/messages/message_rows.h"

#include <cstddef>
#include <span>
#include <string_view>

#include "runtime2/messages/Corvane_error_dlgs_1.h"

namespace {

using namespace qvres;  // the texts' handles, QVMsg_<identifier>, as the rows name them
using enum TMsgDlgBtn;
using enum TMsgDlgType;

constexpr const TQVResourceString *kMessageTexts[] = {
#define QV_LIST_MESSAGE_TEXT(id, text) &QVMsg_##id,
    QV_MESSAGE_CATALOGUE_TEXTS(QV_LIST_MESSAGE_TEXT)
#undef QV_LIST_MESSAGE_TEXT
};

constexpr TMessageCatalogueRow kRows[] = {
#define QV_MESSAGE_ROW(name, count, type, buttons, default_button, caption, help_topic, ...) \
  {#name, count, type, buttons, default_button, caption, help_topic, {__VA_ARGS__}},
    QV_MESSAGE_ROWS(QV_MESSAGE_ROW)
#undef QV_MESSAGE_ROW
};

}  // namespace

size_t TMessageCatalogueRow::PieceCount() const {
  size_t count = 0;
  while (count < pieces.size() && pieces[count] != nullptr) ++count;
  return count;
}

std::span<const TMessageCatalogueRow> MessageCatalogue() {
  static const bool registered = [] {
    RegisterResStringTable(kMessageTexts);
    return true;
  }();
  (void)registered;
  return kRows;
}

const TMessageCatalogueRow *FindMessageRow(std::string_view name, int argument_count) {
  for (const TMessageCatalogueRow &row : MessageCatalogue()) {
    if (row.name == name && row.argument_count == argument_count) return &row;
  }
  return nullptr;
}

const TMessageCatalogueRow &MessageRow(TMessageId id) {
  return MessageCatalogue()[static_cast<size_t>(id)];
}
