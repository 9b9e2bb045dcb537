// A library that loads but exports no entry point: the engine must refuse it.

extern "C" __attribute__((visibility("default"))) int TallylineSomethingElse()
{
    return 1;
}
