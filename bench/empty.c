/* The yardstick for start-up and peak memory: an empty C program. */
int main(void) {
    return 0;
}
