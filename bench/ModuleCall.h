#pragma once

class TDataModule1;

// One call's data work on the data module: open and link the tables for the taxpayer, change
// the first gift line's amount, then close as the window does: the line stored, the totals
// recalculated and written back in one transaction.
class ModuleCall
{
public:
    static void run(TDataModule1 &module, int taxpayer, double amount);
};
