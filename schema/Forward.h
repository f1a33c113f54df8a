#pragma once

struct SchemaColumn;
struct SchemaTable;
