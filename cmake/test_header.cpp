// The translation unit that carries the test programs' precompiled header (TestPrograms.cmake).
