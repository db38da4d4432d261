#pragma once

class TDataModule1;

// One call of the module, from opening the tables for the recorded taxpayer to closing them.
class GiftenCall
{
public:
    static void run(TDataModule1 &dataModule);
};
