"""Writers of the file formats that the client reads. They know nothing of the sample."""
