"""Picture makers of tools/make-pictures: one module per kind of picture."""
