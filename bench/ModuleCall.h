#pragma once

class TDataModule1;

// One call's data work on the data module: open and link the tables for the taxpayer, change
// the first gift line's amount, store it, write back and close.
class ModuleCall
{
public:
    static void run(TDataModule1 &module, int taxpayer, double amount);
};
