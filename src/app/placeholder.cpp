// An empty function with no parameters and no effect.
void travikPlaceholder() {}
