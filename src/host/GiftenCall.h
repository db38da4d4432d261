#pragma once

class TDataModule1;

// One call of the module: a new gifts window for the recorded call, shown application-modal
// until a close of it succeeds, then released.
class GiftenCall
{
public:
    static void run(TDataModule1 &dataModule);
};
