function identifier = refusal_identifier(call)
% REFUSAL_IDENTIFIER The identifier of the error that call() raises, or ''
% when it raises none.
identifier = '';
try
  call();
catch err
  identifier = err.identifier;
end
end
