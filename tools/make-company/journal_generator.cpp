// Generates the journal of a synthetic company: batches of entries spread over the fiscal
// periods, each entry balanced, with the texts, references and irregularities of a real
// ledger (entries keyed late, lines out of order, split lines, empty dates).
#include "journal_generator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "account_chart.h"
#include "amount_draws.h"
#include "fiscal_calendar.h"
#include "random_stream.h"
#include "text_fit.h"
#include "word_lists.h"

namespace {

// Passed with the seed to RandomStream::ForPurpose; the structure builder passes 1.
constexpr std::uint64_t kJournalPurpose = 2;
constexpr std::int32_t kFirstBatch = 1001;
// pools_ holds one row list per AccountClass value from 0 through Expense, indexed by that value.
constexpr std::size_t kClassCount = static_cast<std::size_t>(AccountClass::Expense) + 1;
// There is one beginning-balance update per 1700 entries, and at least one: 5000 entries give 2.
constexpr std::int64_t kEntriesPerBeginningBalanceUpdate = 1700;

enum class Source { Receipts, Disbursements, Payables, Receivables, Payroll, General };

struct SourceKind {
    Source source;
    const char* code;
    int weight;
};

// The weights add up to 100, matching DrawSource's draw below 100, so each weight is a percentage:
// General entries are 22 in 100.
constexpr std::array<SourceKind, 6> kSources{{
    {Source::Receipts, "CR", 20},
    {Source::Disbursements, "CD", 25},
    {Source::Payables, "AP", 15},
    {Source::Receivables, "AR", 10},
    {Source::Payroll, "PR", 8},
    {Source::General, "GJ", 22},
}};

using Classes = std::vector<AccountClass>;

// The format takes up to two ints; b is ignored when there is only one placeholder, and any text
// beyond 63 characters is cut.
std::string Formatted(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Holds the state shared across entries: the code-block rows indexed by fund and class, the
// reference counters, and one random stream. That stream's draws follow the order of the calls in
// Run and MakeEntry.
class JournalBuilder {
  public:
    JournalBuilder(const CompanyOptions& options, const CompanyStructure& company,
                   JournalSink& sink)
        : options_(options),
          company_(company),
          sink_(sink),
          random_(RandomStream::ForPurpose(options.seed, kJournalPurpose)) {
        // The row pools must be filled before Run draws any line.
        IndexCodeBlock();
    }

    void Run() {
        // Each size is one entry's line count, so sizes.size() is the number of entries.
        const std::vector<int> sizes = EntrySizes();
        const std::vector<std::int64_t> quotas =
            PeriodQuotas(static_cast<std::int64_t>(sizes.size()));
        const std::set<std::int64_t> updates = BeginningBalanceUpdates(quotas, sizes.size());

        // These entries are written after all others, as if keyed late; they are held as copies
        // because entry and lines are reused for the next entry.
        std::vector<std::pair<JournalEntry, std::vector<JournalLine>>> keyedLate;
        JournalEntry entry;
        std::vector<JournalLine> lines;
        std::size_t next = 0;
        std::int64_t updateSpanIndex = 0;
        std::int32_t batch = kFirstBatch;
        for (std::size_t p = 0; p < quotas.size(); ++p) {
            const int fiscalYear = options_.startYear + static_cast<int>(p / 12);
            const int period = static_cast<int>(p % 12) + 1;
            const bool updateSpan = fiscalYear == *options_.currentYear && period <= 6;
            // Each pass is one batch of 10 to 60 entries, cut to what is left of the quota: a
            // quota of 75 might give batches of 42 and 33. Batch numbers run on across periods,
            // while entry numbers restart at 1 in each batch.
            for (std::int64_t done = 0; done < quotas[p]; ++batch) {
                const std::int64_t size =
                    std::min<std::int64_t>(random_.Between(10, 60), quotas[p] - done);
                for (std::int32_t number = 1; number <= size; ++number) {
                    // The && skips the increment outside the span, so updateSpanIndex counts only
                    // entries of the current year's periods 1 to 6. Those are the positions
                    // BeginningBalanceUpdates chose from.
                    const bool update = updateSpan && updates.contains(updateSpanIndex++);
                    // The quotas add up to sizes.size(), so each size is used exactly once.
                    MakeEntry(batch, number, fiscalYear, period, update, sizes[next++], entry,
                              lines);
                    // Two in 1000 ordinary entries are held back, while updates are always written
                    // in place.
                    if (!update && random_.Chance(2, 1000)) {
                        keyedLate.emplace_back(entry, lines);
                    } else {
                        sink_.Add(entry, lines);
                    }
                }
                done += size;
            }
        }
        for (const auto& [late, lateLines] : keyedLate) {
            sink_.Add(late, lateLines);
        }
    }

  private:
    void IndexCodeBlock() {
        // The funds are the codes of the first Other part, or a single fund when there is none.
        // Each code-block row goes to the pool of its fund and of its account's class.
        funds_ =
            company_.otherParts.empty()
                ? 1
                : static_cast<std::uint32_t>(company_.parts[company_.otherParts[0]].codes.size());
        pools_.resize(funds_);
        cashRow_.assign(funds_, 0);
        const auto types = AccountTypes();
        for (std::uint32_t row = 0; row < company_.codeBlock.size(); ++row) {
            const CodeBlockRow& block = company_.codeBlock[row];
            const std::uint32_t fund = block.others.empty() ? 0 : block.others[0];
            const AccountClass accountClass =
                types[company_.accountType[block.account]].accountClass;
            pools_[fund][static_cast<std::size_t>(accountClass)].push_back(row);
            if (block.account == company_.cashAccount) {
                // AddCodeBlock gives the cash account a row for every first-part code, so every
                // fund's cash row gets set here.
                cashRow_[fund] = row;
            }
        }
    }

    // Lines of every entry: exactly options.lines in all, or options.entries entries.
    std::vector<int> EntrySizes() {
        const int lo = options_.minLinesPerEntry;
        const int hi = options_.maxLinesPerEntry;
        std::vector<int> sizes;
        // When an entry count is given, sizes are drawn freely and the line total is whatever they
        // add up to.
        if (options_.entries) {
            sizes.resize(static_cast<std::size_t>(*options_.entries));
            for (int& size : sizes) {
                size = static_cast<int>(random_.Between(lo, hi));
            }
            return sizes;
        }
        std::int64_t total = 0;
        // Otherwise sizes are drawn until the line total is reached, with the last one cut to fit.
        while (total < *options_.lines) {
            const int size = static_cast<int>(
                std::min<std::int64_t>(random_.Between(lo, hi), *options_.lines - total));
            sizes.push_back(size);
            total += size;
        }
        // A short last entry is folded into an earlier one that has room.
        if (sizes.size() > 1 && sizes.back() < lo) {
            const int shortBy = sizes.back();
            for (std::size_t i = sizes.size() - 1; i-- > 0;) {
                if (sizes[i] + shortBy <= hi) {
                    sizes[i] += shortBy;
                    sizes.pop_back();
                    break;
                }
            }
        }
        return sizes;
    }

    // Entries per fiscal period, each period within 15% of the mean.
    std::vector<std::int64_t> PeriodQuotas(std::int64_t entries) {
        std::vector<std::int64_t> weights(static_cast<std::size_t>(options_.years) * 12);
        std::int64_t weightTotal = 0;
        for (auto& weight : weights) {
            weight = random_.Between(850, 1150);
            weightTotal += weight;
        }
        std::vector<std::int64_t> quotas(weights.size());
        std::int64_t assigned = 0;
        for (std::size_t p = 0; p < weights.size(); ++p) {
            // Shares round down, and the shortfall goes one entry at a time from period 0: 10
            // entries with weights 900 and 1100 give 4 and 5, then 5 and 5.
            quotas[p] = entries * weights[p] / weightTotal;
            assigned += quotas[p];
        }
        for (std::size_t p = 0; assigned < entries; p = (p + 1) % quotas.size(), ++assigned) {
            ++quotas[p];
        }
        return quotas;
    }

    // Positions, counted over the entries of the current year's periods 1-6, of the
    // entries that update the beginning balances.
    std::set<std::int64_t> BeginningBalanceUpdates(const std::vector<std::int64_t>& quotas,
                                                   std::size_t entries) {
        // span counts the entries of periods 1 to 6 of the current year; it is 0 when that year is
        // not generated.
        std::int64_t span = 0;
        for (std::size_t p = 0; p < quotas.size(); ++p) {
            if (options_.startYear + static_cast<int>(p / 12) == *options_.currentYear &&
                p % 12 < 6) {
                span += quotas[p];
            }
        }
        // This asks for at least one update and at most one per entry in the span, so an empty
        // span gets none.
        const std::int64_t wanted = std::min<std::int64_t>(
            span, std::max<std::int64_t>(
                      1, static_cast<std::int64_t>(entries) / kEntriesPerBeginningBalanceUpdate));
        std::set<std::int64_t> chosen;  // Floyd's sampling of distinct positions
        // Each j draws t from 0 to j and takes t, or j when t is already taken. j is always new
        // because earlier draws stay below it, so exactly wanted distinct positions are chosen,
        // with every set equally likely.
        for (std::int64_t j = span - wanted; j < span; ++j) {
            const std::int64_t t = random_.Between(0, j);
            chosen.insert(chosen.contains(t) ? j : t);
        }
        return chosen;
    }

    const SourceKind& DrawSource() {
        // x = 50 goes to 30, then 5, then -10 at Payables. The fallback after the loop is reached
        // only if the weights summed below 100.
        std::int64_t x = random_.Below(100);
        for (const SourceKind& kind : kSources) {
            x -= kind.weight;
            if (x < 0) {
                return kind;
            }
        }
        return kSources.back();
    }

    std::uint32_t DrawFund() {
        // Fund 0 gets 40 in 100 outright plus its share of the rest: with 5 funds, 0.4 + 0.6 / 5 =
        // 0.52.
        return funds_ == 1 || random_.Chance(40, 100)
                   ? 0
                   : static_cast<std::uint32_t>(random_.Below(funds_));
    }

    // A code-block row of the fund whose account is of one of the classes; the fund's
    // cash when it has none of them.
    std::uint32_t RowFor(std::uint32_t fund, const Classes& classes) {
        // A class is picked evenly among those the fund has, then a row evenly within that class.
        // A fund with none of the classes falls back to its cash row, even when cash was not asked
        // for.
        Classes present;
        for (AccountClass c : classes) {
            if (!pools_[fund][static_cast<std::size_t>(c)].empty()) {
                present.push_back(c);
            }
        }
        if (present.empty()) {
            return cashRow_[fund];
        }
        return random_.Pick(pools_[fund][static_cast<std::size_t>(random_.Pick(present))]);
    }

    // total split into `parts` positive amounts; all but the last in whole cents.
    std::vector<Units> Split(Units total, int parts) {
        std::vector<Units> amounts;
        if (parts == 1) {
            amounts.push_back(total);
            return amounts;
        }
        std::vector<Units> weights(static_cast<std::size_t>(parts));
        Units weightTotal = 0;
        for (Units& weight : weights) {
            weight = random_.Between(300, 1299);
            weightTotal += weight;
        }
        Units sum = 0;
        for (int i = 0; i + 1 < parts; ++i) {
            // Dividing first keeps total * weight from overflowing, while giving the same result
            // as total * weights[i] / weightTotal.
            const Units share =
                total / weightTotal * weights[i] + total % weightTotal * weights[i] / weightTotal;
            amounts.push_back(
                std::max<Units>(kUnitsPerCent, share / kUnitsPerCent * kUnitsPerCent));
            sum += amounts.back();
        }
        if (sum >= total) {  // only for totals of a few cents: one cent each, rest last
            sum = 0;
            for (Units& amount : amounts) {
                amount = kUnitsPerCent;
                sum += amount;
            }
        }
        // The last amount absorbs the rounding so the parts sum to total: 100.00 over weights 300,
        // 500 and 1200 gives 15.00, 25.00 and 60.00.
        amounts.push_back(total - sum);
        return amounts;
    }

    std::string Reference(Source source, CalendarMonth month, int fiscalYear) {
        switch (source) {
            case Source::Disbursements:
                // Each counter advances only for its own source and wraps at its field width: the
                // first check is "CHK 040000".
                return Formatted("CHK %06d", (checks_++) % 1000000);
            case Source::Receipts:
                return Formatted("DEP %06d", (deposits_++) % 1000000);
            case Source::Payables:
                return Formatted("INV %05d", (invoices_++) % 100000);
            case Source::Receivables:
                return Formatted("BIL %05d", (bills_++) % 100000);
            case Source::Payroll:
                // Payroll references name the calendar month instead of a counter: July 1996 gives
                // "PR 07/96".
                return Formatted("PR %02d/%02d", month.month, month.year % 100);
            case Source::General:
                break;
        }
        // General references carry the fiscal year: the first one in fiscal 1997 is "JE 97-0000".
        return Formatted("JE %02d-%04d", fiscalYear % 100, (journalVouchers_++) % 10000);
    }

    // One of `count` phrasings, chosen before any of them is built.
    int Choose(int count) {
        // Gives a value from 0 to count - 1 with a single draw.
        return static_cast<int>(random_.Below(static_cast<std::uint64_t>(count)));
    }

    std::string Explanation(Source source, bool update, const std::string& month, int year,
                            const Subject& subject, const std::string& vendor,
                            const std::string& payer) {
        // Updates get this text whatever their source, and draw nothing for it.
        if (update) {
            return "Audit adjustment to opening balances - " + subject.brief;
        }
        const std::string yearText = std::to_string(year);
        switch (source) {
            case Source::Receipts:
                switch (Choose(3)) {
                    case 0:
                        return "Deposits " + month + " - " + subject.brief;
                    case 1:
                        return payer + " - " + month + " receipts";
                    default:
                        return "Receipts, " + subject.name;
                }
            case Source::Disbursements:
                switch (Choose(3)) {
                    case 0:
                        return vendor + " - check run";
                    case 1:
                        return "Disbursements " + month + " - " + subject.brief;
                    default:
                        return "Payment to " + vendor;
                }
            case Source::Payables:
                return Choose(2) == 0 ? vendor + " invoices"
                                      : "Purchases " + month + " - " + subject.brief;
            case Source::Receivables:
                return Choose(2) == 0 ? "Billing " + month + " - " + payer
                                      : "Services billed - " + subject.name;
            case Source::Payroll:
                // year here is the calendar year of the month, not the fiscal year.
                return Choose(2) == 0 ? month + " " + yearText + " payroll"
                                      : month + " " + yearText + " payroll - " + subject.brief;
            case Source::General:
                break;
        }
        switch (Choose(6)) {
            case 0:
                return "Reclassify " + subject.brief + " costs";
            case 1:
                return "Accrual, " + month;
            case 2:
                return "Depreciation, " + month + " " + yearText;
            case 3:
                return "Allocate " + subject.brief + " overhead";
            case 4:
                return "Correct coding - " + vendor;
            default:
                return "Year-end adjustment, " + subject.name;
        }
    }

    std::string LineText(std::uint32_t row, bool debit, Source source, const std::string& month,
                         int year, const std::string& vendor, const std::string& payer,
                         const std::string& ref) {
        const CodeBlockRow& block = company_.codeBlock[row];
        // The text follows the class of the row's account, not the entry's source; where is that
        // account's brief.
        const AccountClass c = AccountTypes()[company_.accountType[block.account]].accountClass;
        const std::string& where = company_.Prime().codes[block.account].brief;
        const std::string yearText = std::to_string(year);
        using enum AccountClass;
        switch (c) {
            case Cash:
                if (debit) {
                    switch (Choose(3)) {
                        case 0:
                            return "Deposit " + ref;
                        case 1:
                            return "Receipts, " + where;
                        default:
                            return "Cash received, " + month;
                    }
                }
                // Cash credits in payroll entries are net pay; every other cash credit draws a
                // phrasing.
                if (source == Source::Payroll) {
                    return "Net pay, " + month + " " + yearText + " payroll";
                }
                switch (Choose(3)) {
                    case 0:
                        return "Check " + std::to_string(random_.Between(40000, 99999));
                    case 1:
                        return "Payment to " + vendor;
                    default:
                        return "Bank transfer, " + month;
                }
            case Salaries:
                return (Choose(2) == 0 ? "Gross wages, " : "Overtime, ") + where;
            case Benefits:
                return (Choose(2) == 0 ? "Employer taxes and benefits, " : "Health plan, ") + month;
            case PayrollLiability:
                return "Withholding, " + month + " " + yearText + " payroll";
            case Revenue:
            case Fees:
                return Choose(2) == 0 ? payer + ", " + month : "Services billed, " + where;
            case Receivable:
                return Choose(2) == 0 ? payer + " - billed " + month
                                      : "Payment on account, " + payer;
            case Payable:
            case Accrued:
                if (Choose(2) == 0) {
                    return vendor + " invoice " + std::to_string(random_.Between(1000, 99999));
                }
                return "Accrued, " + month + " " + yearText;
            case Deferred:
                return "Advance from " + payer;
            case Contra:
                return "Depreciation, " + month + " " + yearText;
            case Debt:
            case Equity:
                return "Reclassification, " + month + " " + yearText;
            default:
                switch (Choose(3)) {
                    case 0:
                        return vendor + " - " + where;
                    case 1:
                        return where + " - " + month + " costs";
                    default:
                        return vendor + " invoice " + std::to_string(random_.Between(1000, 99999));
                }
        }
    }

    void MakeEntry(std::int32_t batch, std::int32_t number, int fiscalYear, int period, bool update,
                   int lineCount, JournalEntry& entry, std::vector<JournalLine>& lines) {
        using enum AccountClass;
        const CalendarMonth month = CalendarMonthOf(fiscalYear, period, options_.startMonth);
        const std::string& monthName = MonthNames()[static_cast<std::size_t>(month.month - 1)];
        // Updates are General entries (kSources[5], "GJ") and skip DrawSource, so they use one
        // draw fewer.
        const SourceKind& kind = update ? kSources[5] : DrawSource();
        const std::uint32_t fund = DrawFund();
        // Fifteen in 100 entries spread some of their lines over other funds.
        const bool mixedFunds = random_.Chance(15, 100);
        // Subject, vendor and payer are drawn for every entry, whether or not its texts use them.
        const Subject& subject = random_.Pick(Subjects());
        const std::string& vendor = random_.Pick(Vendors());
        const std::string& payer = random_.Pick(Payers());

        const int n = lineCount;
        const int third = std::max(1, n / 3);
        // General and Payroll entries default to 1 to n - 1 debits. Receipts and Receivables take
        // few debits (1 to third), and Disbursements and Payables take few credits. With n = 7,
        // third is 2, so Receipts get 1 or 2 debits and Disbursements get 5 or 6.
        int debits = n > 1 ? static_cast<int>(random_.Between(1, n - 1)) : 0;
        Classes debitClasses{Expense, Salaries, Asset,   Receivable, Accrued, Revenue,
                             Contra,  Cash,     Payable, Deferred,   Debt};
        Classes creditClasses = debitClasses;
        switch (update ? Source::General : kind.source) {
            case Source::Receipts:
                debitClasses = {Cash};
                creditClasses = {Revenue, Fees, Receivable, Deferred};
                debits = n > 1 ? static_cast<int>(random_.Between(1, third)) : 0;
                break;
            case Source::Disbursements:
                debitClasses = {Expense, Payable, Asset};
                creditClasses = {Cash};
                debits = n > 1 ? n - static_cast<int>(random_.Between(1, third)) : 0;
                break;
            case Source::Payables:
                debitClasses = {Expense, Asset};
                creditClasses = {Payable, Accrued};
                debits = n > 1 ? n - static_cast<int>(random_.Between(1, third)) : 0;
                break;
            case Source::Receivables:
                debitClasses = {Receivable};
                creditClasses = {Fees, Revenue, Deferred};
                debits = n > 1 ? static_cast<int>(random_.Between(1, third)) : 0;
                break;
            case Source::Payroll:
                debitClasses = {Salaries, Benefits};
                creditClasses = {Cash, PayrollLiability};
                break;
            case Source::General:
                if (update) {
                    // Updates debit receivables, assets or cash, and credit payables, accruals or
                    // equity.
                    debitClasses = {Receivable, Asset, Cash};
                    creditClasses = {Payable, Accrued, Equity};
                }
                break;
        }

        entry.batch = batch;
        entry.entry = number;
        entry.fiscalYear = fiscalYear;
        entry.period = period;
        entry.updatesBeginningBalance = update;
        entry.sourceCode = kind.code;
        entry.applyToYear = fiscalYear;
        entry.reference = Reference(kind.source, month, fiscalYear);
        std::string text =
            Explanation(kind.source, update, monthName, month.year, subject, vendor, payer);

        // Amounts: the debits drawn, the credits a split of their total; a one-line entry
        // is a memo line of zero amounts.
        const Units high = kind.source == Source::Payroll ? 40000 : 12000;
        std::vector<Units> debitAmounts;
        Units debitTotal = 0;
        for (int i = 0; i < debits; ++i) {
            debitAmounts.push_back(DrawAmount(random_, 5, high));
            debitTotal += debitAmounts.back();
        }
        const std::vector<Units> creditAmounts =
            n > 1 ? Split(debitTotal, n - debits) : std::vector<Units>{0};

        lines.clear();
        for (int i = 0; i < n; ++i) {
            const bool debit = i < debits;
            // In a mixed entry, each line moves to a random fund with a chance of 40 in 100, so
            // such entries balance only as a whole.
            const std::uint32_t lineFund = mixedFunds && random_.Chance(40, 100)
                                               ? static_cast<std::uint32_t>(random_.Below(funds_))
                                               : fund;
            JournalLine line;
            line.codeBlockRow = RowFor(lineFund, debit ? debitClasses : creditClasses);
            line.description = FitText(LineText(line.codeBlockRow, debit, kind.source, monthName,
                                                month.year, vendor, payer, entry.reference),
                                       60);
            line.debit = debit ? debitAmounts[static_cast<std::size_t>(i)] : 0;
            // Credit amounts are indexed from the first credit line, at i - debits.
            line.credit = debit ? 0 : creditAmounts[static_cast<std::size_t>(i - debits)];
            lines.push_back(std::move(line));
        }
        // Number the lines; now and then two lines on the same side share a Line number
        // as SubLines 1 and 2.
        std::int32_t lineNumber = 0;
        for (std::size_t i = 0; i < lines.size();) {
            ++lineNumber;
            const bool sameSide =
                i + 1 < lines.size() && (lines[i].debit > 0) == (lines[i + 1].debit > 0);
            if (sameSide && random_.Chance(6, 100)) {
                // With 4 lines where the first two are paired, Line/SubLine run 1/1, 1/2, 2/0,
                // 3/0.
                lines[i].line = lines[i + 1].line = lineNumber;
                lines[i].subLine = 1;
                lines[i + 1].subLine = 2;
                i += 2;
            } else {
                lines[i].line = lineNumber;
                lines[i].subLine = 0;
                i += 1;
            }
        }
        // Shuffling after the numbering keeps each line's numbers but changes the order in which
        // lines are written.
        if (random_.Chance(1, 100)) {
            random_.Shuffle(lines);  // keyed out of Line order
        }

        const int day = static_cast<int>(random_.Between(1, DaysInMonth(month.year, month.month)));
        entry.transactionDate = IsoDate(month.year, month.month, day);
        // The stamp falls 0 to 12 days after the transaction date, between minute 450 and minute
        // 1139 of the day (07:30 to 18:59), plus random seconds.
        const int laterDays = static_cast<int>(random_.Between(0, 12));
        const int minuteOfDay = static_cast<int>(random_.Between(450, 1139));
        const int secondsIntoDay = minuteOfDay * 60 + static_cast<int>(random_.Below(60));
        // Four in 10000 entries get no date stamp.
        entry.entryDateStamp = random_.Chance(4, 10000)
                                   ? std::nullopt
                                   : std::optional<std::string>(IsoDateTime(
                                         month.year, month.month, day, laterDays, secondsIntoDay));
        entry.applyToPeriod = period;
        // Updates apply to period 0. Four in 1000 other entries apply to the period before, but
        // never before period 1, and applyToYear stays the fiscal year.
        if (update) {
            entry.applyToPeriod = 0;
        } else if (period > 1 && random_.Chance(4, 1000)) {
            entry.applyToPeriod = period - 1;
        }
        // One in 1000 entries gets no explanation; the text was built earlier either way.
        entry.explanation =
            random_.Chance(1, 1000) ? std::nullopt : std::optional<std::string>(FitText(text, 60));
    }

    // These are references, so the options, structure and sink must outlive the builder, as they
    // do in GenerateJournal.
    const CompanyOptions& options_;
    const CompanyStructure& company_;
    JournalSink& sink_;
    RandomStream random_;
    std::uint32_t funds_ = 1;
    std::vector<std::array<std::vector<std::uint32_t>, kClassCount>> pools_;  // [fund][class]
    std::vector<std::uint32_t> cashRow_;                                      // per fund
    // These are the first numbers of the check, deposit, invoice and billing series; each series
    // wraps at its field width in Reference.
    int checks_ = 40000;
    int deposits_ = 120000;
    int invoices_ = 10000;
    int bills_ = 50000;
    int journalVouchers_ = 0;
};

}  // namespace

void GenerateJournal(const CompanyOptions& options, const CompanyStructure& company,
                     JournalSink& sink) {
    // Builds and runs on a temporary, so every entry reaches sink during this call, with the late
    // entries last.
    JournalBuilder(options, company, sink).Run();
}
