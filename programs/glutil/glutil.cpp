// global procedures
