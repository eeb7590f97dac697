// Compiles the test framework's headers once for every test program (see VindaraTesting.cmake).
