# A deterministic export in the service's format: quoted fields, commas and doubled quotes
# inside some of them, debits and credits over ten years and four accounts.
#   make_export ROWS FILE
make_export() {
  awk -v rows="$1" 'BEGIN {
    srand(42)
    split("Corner Grocery|City Power & Light|Bean There Cafe|Pizza \"\"Napoli\"\"|Fuel Stop|Acme Corp Payroll|Hardware Hut, Inc.", payee, "|")
    split("Everyday Checking|Rewards Visa|Savings|Travel Card", account, "|")
    split("Groceries|Utilities|Coffee Shops|Restaurants|Gas & Fuel|Paycheck", category, "|")
    print "\"Date\",\"Description\",\"Original Description\",\"Amount\",\"Transaction Type\",\"Category\",\"Account Name\",\"Labels\",\"Notes\""
    for (i = 0; i < rows; i++) {
      p = payee[int(rand() * 7) + 1]
      printf "\"%d/%d/%d\",\"%s\",\"%s #%d SPRINGFIELD\",\"%.2f\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n",
        int(rand() * 12) + 1, int(rand() * 28) + 1, 2015 + int(rand() * 10), p, p, i, rand() * 1000,
        (rand() < 0.6 ? "debit" : "credit"), category[int(rand() * 6) + 1], account[int(rand() * 4) + 1],
        (i % 5 ? "" : "Tax"), (i % 7 ? "" : "receipt, box 3")
    }
  }' > "$2"
}

# The other kind: dates in order, newest first, over about ten years, as the service writes
# them; about 2,000 payees (the original description repeats with the payee), 40 categories,
# 6 accounts, 70 % debits.
#   make_ordered_export ROWS FILE
make_ordered_export() {
  awk -v rows="$1" 'BEGIN {
    srand(7)
    split("Everyday Checking|Rewards Visa|Savings|Travel Card|Joint Checking|Store Card", account, "|")
    split("31 28 31 30 31 30 31 31 30 31 30 31", length_of, " ")
    print "\"Date\",\"Description\",\"Original Description\",\"Amount\",\"Transaction Type\",\"Category\",\"Account Name\",\"Labels\",\"Notes\""
    y = 2025; m = 12; d = 31
    per_day = rows / 3650 + 1
    for (i = 0; i < rows; i++) {
      if (i > 0 && i % int(per_day) == 0) {
        if (--d == 0) { if (--m == 0) { m = 12; y-- } d = length_of[m] + (m == 2 && y % 4 == 0) }
      }
      p = int(rand() * 2000)
      printf "\"%d/%d/%d\",\"Payee %d\",\"PAYEE %d POS PURCHASE\",\"%.2f\",\"%s\",\"Category %d\",\"%s\",\"%s\",\"%s\"\n",
        m, d, y, p, p, rand() * 500, (rand() < 0.7 ? "debit" : "credit"), int(rand() * 40),
        account[int(rand() * 6) + 1], (i % 5 ? "" : "Tax"), (i % 7 ? "" : "receipt, box 3")
    }
  }' > "$2"
}
