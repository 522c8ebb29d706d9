// Tests come with the directives.
