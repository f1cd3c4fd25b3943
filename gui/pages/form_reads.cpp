#include "gui/pages/form_reads.h"

#include <algorithm>
#include <utility>

#include "engine/core/variables/field_log.h"
#include "gui/pages/model/page_tree.h"

namespace {

struct RowRecord {
  std::vector<VARIABLE_FIELD> Fields;
  bool Always = false;  // it read what no write changes

  friend bool operator==(const RowRecord&, const RowRecord&) = default;
};

struct Reader {
  VARIABLE_FIELD Field;
  size_t Row;
};

// A function that a template gave a node may read anything.
bool ReadsThroughItsOwnFunctions(const PAGE_ITEM_NODE& row) {
  const auto hasFunctions = [](const auto& child) { return child->GetValue || child->GetState; };
  return row.GetState || std::ranges::any_of(row.Children, hasFunctions);
}

RowRecord Evaluate(PAGE_ITEM_NODE& row, const RowCheck& check) {
  const VarCacheReadRecorder reads;
  check(row);
  return {reads.Fields(), reads.ReadOutside() || ReadsThroughItsOwnFunctions(row)};
}

void SortAndUnique(std::vector<size_t>& rows, size_t from = 0) {
  const auto first = rows.begin() + static_cast<std::ptrdiff_t>(from);
  std::sort(first, rows.end());
  rows.erase(std::unique(first, rows.end()), rows.end());
}

class FormReads {
 public:
  void RecheckAll(PAGE_ITEM_NODE& body, const RowCheck& check) {
    mBody = &body;
    mShape = PageTreeShapeCount();
    mCheckedAt = VarCacheWriteCount();
    VarCacheForgetWritesBefore(mCheckedAt);
    mRecords.assign(body.Children.size(), {});
    for (size_t row = 0; row < body.Children.size() && row < mRecords.size(); ++row) {
      mRecords[row] = Evaluate(*body.Children[row], check);
    }
    Index();
  }

  void RecheckChanged(PAGE_ITEM_NODE& body, const RowCheck& check) {
    const auto written = VarCacheWritesSince(mCheckedAt);
    if (!Knows(body) || !written) return RecheckAll(body, check);
    const UINT64 start = VarCacheWriteCount();
    std::vector<size_t> rows = mAlways;
    for (const VARIABLE_FIELD& field : *written) AddReaders(field, rows);
    SortAndUnique(rows);
    UINT64 seen = start;
    for (size_t next = 0; next < rows.size(); ++next) {
      Keep(rows[next], Evaluate(*body.Children[rows[next]], check));
      if (!Knows(body)) return RecheckAll(body, check);
      if (VarCacheWriteCount() != seen) AddLaterReaders(std::exchange(seen, VarCacheWriteCount()), rows, next);
    }
    mCheckedAt = start;
    VarCacheForgetWritesBefore(mCheckedAt);
    if (mStale) Index();
  }

  void RecheckRow(PAGE_ITEM_NODE& row, const RowCheck& check) {
    RowRecord record = Evaluate(row, check);
    if (!mBody || row.Parent != mBody || mShape != PageTreeShapeCount()) return;
    const auto place = std::ranges::find(mBody->Children, &row, &std::unique_ptr<PAGE_ITEM_NODE>::get);
    Keep(static_cast<size_t>(place - mBody->Children.begin()), std::move(record));
    if (mStale) Index();
  }

 private:
  bool Knows(const PAGE_ITEM_NODE& body) const {
    return mBody == &body && mShape == PageTreeShapeCount() && mRecords.size() == body.Children.size();
  }

  void Keep(size_t row, RowRecord record) {
    if (row >= mRecords.size() || mRecords[row] == record) return;
    mRecords[row] = std::move(record);
    mStale = true;
  }

  void Index() {
    mParts.clear();
    mWholes.clear();
    mAlways.clear();
    mLongestPart = 0;
    for (size_t row = 0; row < mRecords.size(); ++row) {
      if (mRecords[row].Always) mAlways.push_back(row);
      for (const VARIABLE_FIELD& field : mRecords[row].Fields) {
        const bool whole = field.Size == VARIABLE_FIELD::kWhole;
        (whole ? mWholes : mParts).push_back({field, row});
        if (!whole) mLongestPart = std::max(mLongestPart, field.Size);
      }
    }
    std::ranges::sort(mParts, {}, Place);
    std::ranges::sort(mWholes, {}, Place);
    mStale = false;
  }

  static std::pair<UINT32, UINT32> Place(const Reader& reader) { return {reader.Field.Variable, reader.Field.Offset}; }

  void AddReaders(const VARIABLE_FIELD& written, std::vector<size_t>& rows) const {
    const auto before = [](const Reader& reader, UINT32 variable) { return reader.Field.Variable < variable; };
    for (auto whole = std::lower_bound(mWholes.begin(), mWholes.end(), written.Variable, before);
         whole != mWholes.end() && whole->Field.Variable == written.Variable; ++whole) {
      rows.push_back(whole->Row);
    }
    // A part that overlaps the write starts less than the longest part before it.
    const bool fromStart = written.Size == VARIABLE_FIELD::kWhole || written.Offset < mLongestPart;
    const UINT32 from = fromStart ? 0 : written.Offset - mLongestPart + 1;
    for (auto part = std::ranges::lower_bound(mParts, std::pair{written.Variable, from}, {}, Place);
         part != mParts.end() && part->Field.Variable == written.Variable && part->Field.Offset < written.End();
         ++part) {
      if (part->Field.Overlaps(written)) rows.push_back(part->Row);
    }
  }

  // An evaluation may write, as a question's READ expression does, and the rows after it see that at once, as they
  // would in a walk over all of them.
  void AddLaterReaders(UINT64 since, std::vector<size_t>& rows, size_t current) const {
    const size_t row = rows[current];
    std::vector<size_t> readers;
    if (const auto written = VarCacheWritesSince(since)) {
      for (const VARIABLE_FIELD& field : *written) AddReaders(field, readers);
    } else {
      for (size_t other = 0; other < mRecords.size(); ++other) readers.push_back(other);
    }
    for (const size_t reader : readers) {
      if (reader > row) rows.push_back(reader);
    }
    SortAndUnique(rows, current + 1);
  }

  const PAGE_ITEM_NODE* mBody = nullptr;
  UINT64 mShape = 0;
  UINT64 mCheckedAt = 0;
  std::vector<RowRecord> mRecords;  // by the row's place in the body
  std::vector<Reader> mParts;       // in the order of variable and offset
  std::vector<Reader> mWholes;      // those that read a whole variable
  std::vector<size_t> mAlways;
  UINT32 mLongestPart = 0;
  bool mStale = false;
};

FormReads gFormReads;

}  // namespace

void FormReadsRecheckChanged(PAGE_ITEM_NODE& body, const RowCheck& check) { gFormReads.RecheckChanged(body, check); }

void FormReadsRecheckAll(PAGE_ITEM_NODE& body, const RowCheck& check) { gFormReads.RecheckAll(body, check); }

void FormReadsRecheckRow(PAGE_ITEM_NODE& row, const RowCheck& check) { gFormReads.RecheckRow(row, check); }
